// The OpenGL ES 3.0 backend of the UI: one shader, one streamed vertex buffer, one draw call a
// batch. Textures are the CPU bitmaps, uploaded again whenever their version changes.
#include <GLES3/gl3.h>

#include <unordered_map>

#include "engine/render/Graphics.h"
#include "engine/ui/UiRenderer.h"

namespace engine {

namespace {

// Positions arrive in pixels from the bottom left and are mapped to -1..1: x = 180 on a 720-pixel
// screen becomes 180 / 720 * 2 - 1 = -0.5.
const char* kVertexShader = R"(#version 300 es
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in float a_distanceField;
uniform vec2 u_screen;
out vec2 v_uv;
out vec4 v_color;
out float v_distanceField;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  v_distanceField = a_distanceField;
  gl_Position = vec4(a_position / u_screen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Textures are premultiplied; glyphs keep their distance field in alpha, 0.5 on the outline.
const char* kFragmentShader = R"(#version 300 es
precision mediump float;
in vec2 v_uv;
in vec4 v_color;
in float v_distanceField;
uniform sampler2D u_texture;
out vec4 o_color;
void main() {
  vec4 t = texture(u_texture, v_uv);
  vec4 c = vec4(v_color.rgb * v_color.a, v_color.a);
  if (v_distanceField > 0.5) {
    float w = max(fwidth(t.a) * 0.7, 0.0001);
    o_color = c * smoothstep(0.5 - w, 0.5 + w, t.a);
  } else {
    o_color = t * c;
  }
}
)";

// Returns 0, which GL never uses for a real shader, when compiling fails. The message is written
// through `error` unchecked, so it must not be null.
GLuint Compile(GLenum kind, const char* source, std::string* error) {
  GLuint s = glCreateShader(kind);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    *error = std::string("the UI shader does not compile: ") + log;
    glDeleteShader(s);
    return 0;
  }
  return s;
}

// Init has to succeed before Draw is called, and the GL context must be current for both and for
// the destructor. Draw uploads the whole list once, then walks its batches, while TextureFor keeps
// one GL texture for each live bitmap.
class GlUiRenderer final : public UiRenderer {
 public:
  // This also cleans up after an Init that stopped halfway: handles it did not reach are still 0
  // and are skipped.
  ~GlUiRenderer() override {
    for (auto& [key, t] : textures_) glDeleteTextures(1, &t.id);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (ibo_) glDeleteBuffers(1, &ibo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (program_) glDeleteProgram(program_);
  }

  bool Init(std::string* error) {
    GLuint vs = Compile(GL_VERTEX_SHADER, kVertexShader, error);
    if (!vs) return false;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, kFragmentShader, error);
    if (!fs) {
      glDeleteShader(vs);
      return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // The shaders are still attached, so GL only marks them for deletion and frees them along with
    // the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
      char log[1024] = {};
      glGetProgramInfoLog(program_, sizeof log, nullptr, log);
      *error = std::string("the UI shader does not link: ") + log;
      return false;
    }
    screenUniform_ = glGetUniformLocation(program_, "u_screen");
    textureUniform_ = glGetUniformLocation(program_, "u_texture");

    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The vertex array object records the index buffer binding and, with each attribute pointer,
    // the vertex buffer. The attribute numbers below must match the layout locations in the vertex
    // shader.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    const GLsizei stride = sizeof(UiDrawVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(UiDrawVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(UiDrawVertex, uv)));
    glEnableVertexAttribArray(2);
    // Colour bytes are normalised, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(UiDrawVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(UiDrawVertex, distanceField)));
    glBindVertexArray(0);
    GLenum err = glGetError();
    if (err != GL_NO_ERROR) {
      *error = "OpenGL error " + std::to_string(err) + " while setting up the UI renderer";
      return false;
    }
    return true;
  }

  void Draw(const UiDrawList& list) override {
    if (list.batches.empty() || list.screenWidth <= 0 || list.screenHeight <= 0) return;
    // These four switches are put back after drawing. The viewport, blend function, program and
    // bound texture stay as the draw leaves them.
    const GLboolean depth = glIsEnabled(GL_DEPTH_TEST), cull = glIsEnabled(GL_CULL_FACE);
    const GLboolean blend = glIsEnabled(GL_BLEND), scissor = glIsEnabled(GL_SCISSOR_TEST);
    // The game's letterboxed viewport inside the window (see Graphics::Letterbox).
    const RectInt& view = Graphics::Screen().viewport;
    glViewport(view.x, view.y, list.screenWidth, list.screenHeight);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // The shader's output is already multiplied by alpha, hence the source factor of one.
    // Half-transparent red leaves it as (0.5, 0, 0, 0.5) and over white gives (1, 0.5, 0.5); a
    // factor of source alpha would darken it twice.
    glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program_);
    glUniform2f(screenUniform_, static_cast<float>(list.screenWidth),
                static_cast<float>(list.screenHeight));
    glUniform1i(textureUniform_, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Specifying the whole store again each frame lets the driver hand out fresh memory instead of
    // waiting for draws that still read the old one.
    glBufferData(GL_ARRAY_BUFFER, list.vertices.size() * sizeof(UiDrawVertex), list.vertices.data(),
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, list.indices.size() * sizeof(uint32_t),
                 list.indices.data(), GL_STREAM_DRAW);
    for (const UiDrawBatch& b : list.batches) {
      glBindTexture(GL_TEXTURE_2D, TextureFor(b.texture));
      if (b.clipped) {
        glEnable(GL_SCISSOR_TEST);
        // Scissor boxes count from the window's corner, batch boxes from the viewport's: with
        // view.x 100, a box at 20 starts at 120.
        glScissor(b.scissor.x + view.x, b.scissor.y + view.y, b.scissor.width, b.scissor.height);
      } else {
        // Needed for every unclipped batch, since the batch before it or the caller may have left
        // the test on.
        glDisable(GL_SCISSOR_TEST);
      }
      // The last argument is a byte offset into the index buffer: firstIndex 6 with 4-byte indices
      // starts at byte 24.
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_INT,
                     reinterpret_cast<void*>(static_cast<uintptr_t>(b.firstIndex) * 4));
    }
    glBindVertexArray(0);
    if (depth) glEnable(GL_DEPTH_TEST);
    if (cull) glEnable(GL_CULL_FACE);
    if (!blend) glDisable(GL_BLEND);
    if (scissor)
      glEnable(GL_SCISSOR_TEST);
    else
      glDisable(GL_SCISSOR_TEST);
    DropDeadTextures();
  }

 private:
  // The weak pointer lets a bitmap die while its texture is cached. The version and size are those
  // of the last upload.
  struct Texture {
    std::weak_ptr<Bitmap> bitmap;
    GLuint id = 0;
    uint64_t version = 0;
    int width = 0, height = 0;
  };

  // Returns the bitmap's texture, left bound and brought up to date. Batches sharing a bitmap
  // upload it at most once per version.
  GLuint TextureFor(const std::shared_ptr<Bitmap>& bitmap) {
    Texture& t = textures_[bitmap.get()];
    if (t.id && t.bitmap.lock() != bitmap) {  // the address was reused by a new bitmap
      glDeleteTextures(1, &t.id);
      // The reset also clears the stored size, so the new bitmap gets storage of its own.
      t = Texture{};
    }
    if (!t.id) {
      glGenTextures(1, &t.id);
      t.bitmap = bitmap;
      // A version that differs from the bitmap's forces the first upload below, even for a bitmap
      // still at version 0.
      t.version = bitmap->version + 1;
    }
    glBindTexture(GL_TEXTURE_2D, t.id);
    if (t.version != bitmap->version) {
      glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
      // Storage of the right size is refilled in place. A new texture has size 0 by 0 and so takes
      // the other branch, which also sets its sampling.
      if (t.width == bitmap->width && t.height == bitmap->height) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, bitmap->width, bitmap->height, GL_RGBA,
                        GL_UNSIGNED_BYTE, bitmap->pixels.data());
      } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, bitmap->width, bitmap->height, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, bitmap->pixels.data());
        // GL's default minifying filter expects mipmaps. None are uploaded, so without this the
        // texture would be incomplete and could not be sampled properly.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
      }
      t.version = bitmap->version;
      t.width = bitmap->width;
      t.height = bitmap->height;
    }
    return t.id;
  }

  // Runs after each completed draw, so textures of destroyed bitmaps do not pile up. Erasing
  // yields the next iterator, which is why only the other branch advances.
  void DropDeadTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
      if (it->second.bitmap.expired()) {
        glDeleteTextures(1, &it->second.id);
        it = textures_.erase(it);
      } else {
        ++it;
      }
    }
  }

  GLuint program_ = 0, vao_ = 0, vbo_ = 0, ibo_ = 0;
  GLint screenUniform_ = -1, textureUniform_ = -1;
  std::unordered_map<const Bitmap*, Texture> textures_;
};

}  // namespace

std::unique_ptr<UiRenderer> CreateGlUiRenderer(std::string* error) {
  auto r = std::make_unique<GlUiRenderer>();
  std::string why;
  // On failure the half-built renderer is destroyed on return, which releases whatever Init had
  // created.
  if (!r->Init(&why)) {
    if (error) *error = why;
    return nullptr;
  }
  return r;
}

}  // namespace engine
