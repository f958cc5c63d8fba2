// GlDevice, part one: the GL objects behind shaders, textures, meshes, render targets and the
// streaming buffers. Every object made here is recorded, so the destructor can delete them all.
#include <GLES3/gl3.h>

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "engine/log/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/render/internal/GlDevice.h"

namespace engine {

namespace {

// Attribute names every shader may use, bound to fixed locations before linking.
constexpr struct {
  const char* name;
  // iModel is a matrix and fills 4 to 7, which is why iColor starts at 8. The numbers must agree
  // with the pointers set in MeshFor, the GlDevice constructor and the Set...Attributes methods.
  unsigned location;
} kAttributes[] = {
    {"aPosition", 0}, {"aNormal", 1},   {"aUV", 2},        {"aColor", 3},          {"iModel", 4},
    {"iColor", 8},    {"iEmission", 9}, {"iParticle", 10}, {"iParticleColor", 11},
};

// The driver's log of a shader or program object.
template <typename GetLength, typename GetLog>
std::string InfoLog(GLuint object, GetLength getLength, GetLog getLog) {
  // The length GL reports counts the closing zero and is 0 when there is no log. The buffer holds
  // at least one byte, and the resize below cuts the text at its zero.
  GLint length = 0;
  getLength(object, GL_INFO_LOG_LENGTH, &length);
  std::string text(static_cast<size_t>(std::max(length, 1)), '\0');
  getLog(object, length, nullptr, text.data());
  text.resize(std::strlen(text.c_str()));
  return text;
}

std::string ShaderLog(GLuint shader) { return InfoLog(shader, glGetShaderiv, glGetShaderInfoLog); }

std::string ProgramLog(GLuint program) {
  return InfoLog(program, glGetProgramiv, glGetProgramInfoLog);
}

// Returns a compiled stage that the caller must delete, or 0 with error filled in and nothing left
// to free.
GLuint CompileStage(GLenum stage, const std::string& source, const std::string& shaderName,
                    std::string& error) {
  GLuint s = glCreateShader(stage);
  const char* text = source.c_str();
  glShaderSource(s, 1, &text, nullptr);
  glCompileShader(s);
  GLint ok = GL_FALSE;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    error = "shader \"" + shaderName + "\": the " +
            (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " stage does not compile:\n" +
            ShaderLog(s);
    glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

// Compiles and links once per device: a slot with this device's serial and an id means the work is
// done. On failure error holds the driver's log, the slot is untouched and the GL objects made on
// the way are deleted.
bool GlDevice::PrepareShader(const Shader& shader, std::string& error) {
  if (shader.gpu.device == serial() && shader.gpu.id != 0) return true;
  GLuint vs = CompileStage(GL_VERTEX_SHADER, shader.VertexSource(), shader.name(), error);
  if (!vs) return false;
  GLuint fs = CompileStage(GL_FRAGMENT_SHADER, shader.FragmentSource(), shader.name(), error);
  if (!fs) {
    glDeleteShader(vs);
    return false;
  }
  GLuint id = glCreateProgram();
  glAttachShader(id, vs);
  glAttachShader(id, fs);
  // Locations bound by name take effect at the next link, so this cannot move below glLinkProgram.
  // Names the shader does not use are ignored.
  for (auto& a : kAttributes) glBindAttribLocation(id, a.location, a.name);
  glLinkProgram(id);
  // A deleted stage lives on while it is attached, so the program keeps working and frees both
  // stages when it is deleted.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(id, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    error = "shader \"" + shader.name() + "\" does not link:\n" + ProgramLog(id);
    glDeleteProgram(id);
    return false;
  }

  Program p;
  p.id = id;
  GLint count = 0;
  glGetProgramiv(id, GL_ACTIVE_UNIFORMS, &count);
  // ApplyUniforms fills the names listed below from the view and the call. Others go to
  // p.uniforms, each with the shader's default for materials that do not set it.
  for (GLint i = 0; i < count; ++i) {
    char name[256];
    GLsizei length = 0;
    GLint size = 0;
    GLenum type = 0;
    glGetActiveUniform(id, static_cast<GLuint>(i), sizeof(name), &length, &size, &type, name);
    std::string n(name, static_cast<size_t>(length));
    // GL reports an array by its first element, so "weights[0]" is stored as "weights", the name a
    // material would use.
    if (auto bracket = n.find('['); bracket != std::string::npos) n.resize(bracket);
    int location = glGetUniformLocation(id, n.c_str());
    if (location < 0) continue;
    if (n == "uViewProjection")
      p.viewProjection = location;
    else if (n == "uModel")
      p.model = location;
    else if (n == "uCameraPosition")
      p.cameraPosition = location;
    else if (n == "uCameraRight")
      p.cameraRight = location;
    else if (n == "uCameraUp")
      p.cameraUp = location;
    else if (n == "uLightDirection")
      p.lightDirection = location;
    else if (n == "uLightColor")
      p.lightColor = location;
    else if (n == "uAmbientColor")
      p.ambientColor = location;
    else if (n == "uTime")
      p.time = location;
    else if (n == "uTargetSize")
      p.targetSize = location;
    else if (n == "_MainTex_TexelSize")
      p.mainTexelSize = location;
    else if (n == "uBlendMode")
      p.blendMode = location;
    else
      p.uniforms.push_back({n, location, type, shader.DefaultFor(n)});
  }
  programs_[id] = std::move(p);
  shader.gpu = {serial(), id, 1};
  return true;
}

// Null makes Draw skip the call. The id is read only after Prepare, since a shader new to this
// device has none yet.
const GlDevice::Program* GlDevice::ProgramFor(const Shader& shader) {
  if (!shader.Prepare()) return nullptr;
  auto it = programs_.find(shader.gpu.id);
  return it == programs_.end() ? nullptr : &it->second;
}

// Uploads when the texture is new to this device or its version has moved on. An upload binds it
// on the active unit; an up-to-date texture is returned without binding, so callers bind for
// themselves.
unsigned GlDevice::TextureFor(const Texture& texture) {
  bool current = texture.gpu.device == serial() && texture.gpu.id != 0;
  if (current && texture.gpu.version == texture.version()) return texture.gpu.id;
  // A changed texture keeps its GL name, so a framebuffer it is attached to stays valid.
  GLuint id = current ? texture.gpu.id : 0;
  if (!id) {
    glGenTextures(1, &id);
    textures_[id] = true;
  }
  glBindTexture(GL_TEXTURE_2D, id);
  GLint filter = texture.filter() == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR;
  GLint wrap = texture.wrap() == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  // A render target gets its storage once, since the GPU fills it and allocating again would throw
  // the picture away. A new version only renews the filter and wrap settings above.
  if (texture.isRenderTarget()) {
    if (!current) {
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA,
                   GL_UNSIGNED_BYTE, nullptr);
    }
  } else {
    // GL wants the bottom row first; images keep theirs from the top. They go over in bands
    // of rows turned over through a small buffer, not a flipped copy of the whole picture
    // (the UI atlas is 8 MB). Rows the picture says were never painted are not sent: they are
    // never sampled.
    const Pixmap& image = texture.image();
    const int sent = texture.paintedRows();
    const size_t row = static_cast<size_t>(image.width) * 4;
    // A band is about 256 KB: a row of 1024 pixels is 4096 bytes, which gives 64 rows. However
    // wide the image, a band has at least one row.
    const int band = std::clamp(static_cast<int>((256 * 1024) / std::max<size_t>(row, 1)), 1,
                                std::max(image.height, 1));
    std::vector<uint8_t> rows(static_cast<size_t>(band) * row);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, nullptr);
    // The painted rows are the top ones, which come last in GL's order. With height 100 and 30
    // painted, glRow starts at 70 with image row 29 and ends at 99 with image row 0.
    for (int glRow = image.height - sent; glRow < image.height; glRow += band) {
      const int n = std::min(band, image.height - glRow);
      for (int i = 0; i < n; ++i) {
        std::memcpy(&rows[i * row], &image.pixels[(image.height - 1 - (glRow + i)) * row], row);
      }
      glTexSubImage2D(GL_TEXTURE_2D, 0, 0, glRow, image.width, n, GL_RGBA, GL_UNSIGNED_BYTE,
                      rows.data());
    }
    stats_.bytesUploaded += static_cast<long>(sent) * static_cast<long>(row);
  }
  texture.gpu = {serial(), id, texture.version()};
  return id;
}

// Reuses the buffers while the mesh's version is unchanged, and otherwise refills them whole under
// the same id. Ids come from nextId_ and are keys into meshes_, not GL names.
const GlDevice::MeshBuffers* GlDevice::MeshFor(const Mesh& mesh) {
  bool current = mesh.gpu.device == serial() && mesh.gpu.id != 0;
  if (current && mesh.gpu.version == mesh.version()) return &meshes_[mesh.gpu.id];
  uint32_t id = current ? mesh.gpu.id : nextId_++;
  MeshBuffers& b = meshes_[id];
  if (!b.vao) {
    glGenVertexArrays(1, &b.vao);
    glGenBuffers(1, &b.vbo);
    glGenBuffers(1, &b.ibo);
  }
  // The vertex array records the element buffer and the attribute pointers set while it is bound,
  // so it must be bound before them; a draw then needs only this one bind for the mesh's own data.
  glBindVertexArray(b.vao);
  glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
               mesh.vertices.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)), mesh.indices.data(),
               GL_STATIC_DRAW);
  const GLsizei stride = sizeof(MeshVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        reinterpret_cast<void*>(offsetof(MeshVertex, color)));
  // The instance attributes come from the vertex stream, one record per instance.
  for (unsigned i = 4; i <= 9; ++i) {
    // Divisor 1 steps once per instance instead of once per vertex. SetInstanceAttributes supplies
    // the pointers at each draw.
    glEnableVertexAttribArray(i);
    glVertexAttribDivisor(i, 1);
  }
  glBindVertexArray(0);
  b.indexCount = static_cast<int>(mesh.indices.size());
  stats_.bytesUploaded += static_cast<long>(mesh.vertices.size() * sizeof(MeshVertex) +
                                            mesh.indices.size() * sizeof(uint32_t));
  mesh.gpu = {serial(), id, mesh.version()};
  return &b;
}

// The target's texture and its framebuffer sit in two slots, released separately. A known
// framebuffer still passes through TextureFor, so changed filter or wrap settings reach GL. A new
// one is left bound.
unsigned GlDevice::FramebufferFor(const RenderTarget& target) {
  if (target.framebuffer.device == serial() && target.framebuffer.id != 0) {
    TextureFor(target);
    return framebuffers_[target.framebuffer.id].fbo;
  }
  uint32_t id = nextId_++;
  Framebuffer& f = framebuffers_[id];
  GLuint color = TextureFor(target);
  glGenFramebuffers(1, &f.fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, f.fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
  if (target.hasDepth()) {
    glGenRenderbuffers(1, &f.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, f.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, target.width(), target.height());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, f.depth);
  }
  GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  // An incomplete framebuffer is logged but still recorded, so the message comes once and not at
  // each SetTarget.
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    log::Error("render texture of {} x {} is not usable (status 0x{:x})", target.width(),
               target.height(), status);
  }
  target.framebuffer = {serial(), id, 1};
  return f.fbo;
}

// A slot made by another device is left alone, since its id could name a live object of this one.
// A released slot is emptied, so a second release does nothing.
void GlDevice::Release(GpuSlot& slot, GpuKind kind) {
  if (slot.device != serial() || slot.id == 0) return;
  switch (kind) {
    case GpuKind::Texture: {
      GLuint id = slot.id;
      glDeleteTextures(1, &id);
      textures_.erase(id);
      break;
    }
    case GpuKind::Program:
      glDeleteProgram(slot.id);
      programs_.erase(slot.id);
      break;
    case GpuKind::Mesh: {
      auto it = meshes_.find(slot.id);
      if (it != meshes_.end()) {
        glDeleteVertexArrays(1, &it->second.vao);
        glDeleteBuffers(1, &it->second.vbo);
        glDeleteBuffers(1, &it->second.ibo);
        meshes_.erase(it);
      }
      break;
    }
    case GpuKind::Framebuffer: {
      auto it = framebuffers_.find(slot.id);
      if (it != framebuffers_.end()) {
        if (target_ && target_->framebuffer.id == slot.id) targetSet_ = false;
        // The colour texture is not deleted here, as it has its own slot. The depth buffer is 0
        // for targets made without one.
        glDeleteFramebuffers(1, &it->second.fbo);
        if (it->second.depth) glDeleteRenderbuffers(1, &it->second.depth);
        framebuffers_.erase(it);
      }
      break;
    }
  }
  slot = {};
}

// Appends to a streaming buffer and returns the byte offset where the data starts, for use in
// attribute pointers or index draws. Ranges written earlier in the same storage are not
// overwritten, as draws may still be reading them.
size_t GlDevice::Upload(Stream& stream, const void* data, size_t bytes) {
  glBindBuffer(stream.target, stream.buffer);
  // Starts are rounded up to 16 bytes: offset 100 becomes 112.
  size_t aligned = (stream.offset + 15) & ~size_t(15);
  // With capacity 1000 and the last write ending at 712, 600 more bytes would reach 720 + 600 =
  // 1320, so the capacity becomes max(1000, 1200) = 1200 and writing starts again at 0.
  if (aligned + bytes > stream.capacity) {
    // Orphan: the driver hands out fresh storage while the GPU finishes with the old.
    stream.capacity = std::max(stream.capacity, bytes * 2);
    glBufferData(stream.target, static_cast<GLsizeiptr>(stream.capacity), nullptr, GL_STREAM_DRAW);
    aligned = 0;
  }
  glBufferSubData(stream.target, static_cast<GLintptr>(aligned), static_cast<GLsizeiptr>(bytes),
                  data);
  stream.offset = aligned + bytes;
  return aligned;
}

// The GL context must still be current. Resources that outlive the device keep its serial in their
// slots; a device with another serial treats those as foreign and makes its own objects.
GlDevice::~GlDevice() {
  for (auto& [id, p] : programs_) glDeleteProgram(p.id);
  for (auto& [id, alive] : textures_) {
    GLuint t = id;
    glDeleteTextures(1, &t);
  }
  for (auto& [id, m] : meshes_) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
  }
  for (auto& [id, f] : framebuffers_) {
    glDeleteFramebuffers(1, &f.fbo);
    if (f.depth) glDeleteRenderbuffers(1, &f.depth);
  }
  glDeleteBuffers(1, &vertexStream_.buffer);
  glDeleteBuffers(1, &indexStream_.buffer);
  glDeleteBuffers(1, &quadVbo_);
  glDeleteVertexArrays(1, &streamVao_);
  glDeleteVertexArrays(1, &particleVao_);
  glDeleteVertexArrays(1, &emptyVao_);
}

}  // namespace engine
