// GlDevice, part two: targets, state, uniforms and the draws.
#include "engine/render/internal/GlDevice.h"

#include <GLES3/gl3.h>

#include <cstddef>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Pixmap.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {
void* Offset(size_t bytes) { return reinterpret_cast<void*>(bytes); }
}  // namespace

// Needs a current GL context. Makes the two streaming buffers and a vertex array for each kind of
// draw that has no Mesh, and fixes which faces count as front; ApplyState later turns culling on
// or off.
GlDevice::GlDevice() {
  vertexStream_.target = GL_ARRAY_BUFFER;
  indexStream_.target = GL_ELEMENT_ARRAY_BUFFER;
  glGenBuffers(1, &vertexStream_.buffer);
  glGenBuffers(1, &indexStream_.buffer);
  glGenVertexArrays(1, &emptyVao_);

  // The element buffer binding is part of the vertex array, so the index stream is tied in once
  // here. Locations 0, 2 and 3 are position, uv and colour; SetStreamAttributes sets their
  // pointers, as uploads land at changing offsets.
  glGenVertexArrays(1, &streamVao_);
  glBindVertexArray(streamVao_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexStream_.buffer);
  for (unsigned i : {0u, 2u, 3u}) glEnableVertexAttribArray(i);

  // The particle quad: corners in aPosition, texture coordinates in aUV, drawn as a strip.
  const float quad[] = {-0.5f, -0.5f, 0, 0, 0.5f, -0.5f, 1, 0, -0.5f, 0.5f, 0, 1, 0.5f, 0.5f, 1, 1};
  glGenVertexArrays(1, &particleVao_);
  glBindVertexArray(particleVao_);
  glGenBuffers(1, &quadVbo_);
  glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
  glBufferData(GL_ARRAY_BUFFER, sizeof(quad), quad, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), Offset(0));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), Offset(2 * sizeof(float)));
  // Centre and colour advance once per particle, while the four corners are run through again for
  // each one.
  for (unsigned i : {10u, 11u}) {
    glEnableVertexAttribArray(i);
    glVertexAttribDivisor(i, 1);
  }
  glBindVertexArray(0);
  // The scene is left-handed: the view's z flip turns front faces clockwise on screen.
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
}

std::string GlDevice::Describe() const {
  auto text = [](GLenum what) {
    const GLubyte* s = glGetString(what);
    return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
  };
  return text(GL_RENDERER) + ", " + text(GL_VERSION);
}

// A null target is the screen, so targetSet_ is needed to tell "screen bound" from "binding
// unknown". ClearDrawable and ReadPixels clear it because they bind framebuffers themselves. The
// binding is made even for the same target; only the counter looks for a change.
void GlDevice::SetTarget(const RenderTarget* target) {
  if (!targetSet_ || target != target_) ++stats_.targetSwitches;
  targetSet_ = true;
  target_ = target;
  if (target) {
    glBindFramebuffer(GL_FRAMEBUFFER, FramebufferFor(*target));
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    targetWidth_ = target->width();
    targetHeight_ = target->height();
    glViewport(0, 0, targetWidth_, targetHeight_);
  } else {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // The screen's alpha stays 1: a window that honours alpha must never show through.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
    const RectInt& v = screen_.viewport;
    targetWidth_ = v.width;
    targetHeight_ = v.height;
    glViewport(v.x, v.y, v.width, v.height);
  }
}

void GlDevice::Clear(std::optional<Color> color, bool depth) {
  if (!targetSet_) SetTarget(nullptr);
  GLbitfield mask = 0;
  if (color) {
    glClearColor(color->r, color->g, color->b, target_ ? color->a : 1.0f);
    // glClear obeys the write masks, and on the screen SetTarget has masked alpha off, so alpha
    // opens for the clear and closes again at the end.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    mask |= GL_COLOR_BUFFER_BIT;
  }
  if (depth) {
    // The last draw may have turned depth writes off, which would make the depth clear do nothing.
    glDepthMask(GL_TRUE);
    mask |= GL_DEPTH_BUFFER_BIT;
  }
  // glClear ignores the viewport; on the screen the scissor keeps it inside the letterbox.
  if (!target_) {
    const RectInt& v = screen_.viewport;
    glEnable(GL_SCISSOR_TEST);
    glScissor(v.x, v.y, v.width, v.height);
  } else {
    glDisable(GL_SCISSOR_TEST);
  }
  if (mask) glClear(mask);
  glDisable(GL_SCISSOR_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, target_ ? GL_TRUE : GL_FALSE);
}

// Blackens the whole drawable, letterbox bars included, where Clear stays within the viewport.
// With targetSet_ false, the next Draw or Clear goes through SetTarget(nullptr) and gets the
// letterboxed viewport back.
void GlDevice::ClearDrawable() {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  targetSet_ = false;
  glDisable(GL_SCISSOR_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthMask(GL_TRUE);
  glClearColor(0, 0, 0, 1);
  glViewport(0, 0, screen_.drawableWidth, screen_.drawableHeight);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GlDevice::ApplyState(const DrawCall& call) {
  switch (call.blend) {
    case BlendMode::Opaque:
      glDisable(GL_BLEND);
      break;
    case BlendMode::AlphaBlend:
      glEnable(GL_BLEND);
      // Alpha has its own factors so that a target gathers coverage: drawing 0.5 over 0.5 stores
      // 0.5 + 0.5 * 0.5 = 0.75, where the colour factors would leave it at 0.5.
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      break;
    case BlendMode::Additive:
      glEnable(GL_BLEND);
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ONE, GL_ONE);
      break;
  }
  if (call.depthTest) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
  } else {
    glDisable(GL_DEPTH_TEST);
  }
  glDepthMask(call.depthWrite ? GL_TRUE : GL_FALSE);
  if (call.cull)
    glEnable(GL_CULL_FACE);
  else
    glDisable(GL_CULL_FACE);
  if (call.scissor) {
    RectInt r = *call.scissor;
    // Clip rectangles count from the target's lower left corner. On the screen that is the
    // viewport's corner: with the viewport at x = 656, a clip at x = 10 starts at 666.
    if (!target_) {
      r.x += screen_.viewport.x;
      r.y += screen_.viewport.y;
    }
    glEnable(GL_SCISSOR_TEST);
    // A negative size is a GL error and would leave the old rectangle in force; zero clips
    // everything away.
    glScissor(r.x, r.y, std::max(0, r.width), std::max(0, r.height));
  } else {
    glDisable(GL_SCISSOR_TEST);
  }
}

// Expects the program to be in use already. The named uniforms come from the view and the call,
// the rest from the material or else the shader's default. A location below zero marks a uniform
// the program lacks.
void GlDevice::ApplyUniforms(const Program& p, const DrawCall& call) {
  static const ViewUniforms kIdentity;
  const ViewUniforms& v = call.view ? *call.view : kIdentity;
  if (p.viewProjection >= 0)
    glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, glm::value_ptr(v.viewProjection));
  if (p.model >= 0) glUniformMatrix4fv(p.model, 1, GL_FALSE, glm::value_ptr(v.model));
  if (p.cameraPosition >= 0) glUniform3fv(p.cameraPosition, 1, glm::value_ptr(v.cameraPosition));
  if (p.cameraRight >= 0) glUniform3fv(p.cameraRight, 1, glm::value_ptr(v.cameraRight));
  if (p.cameraUp >= 0) glUniform3fv(p.cameraUp, 1, glm::value_ptr(v.cameraUp));
  if (p.lightDirection >= 0) glUniform3fv(p.lightDirection, 1, glm::value_ptr(v.lightDirection));
  if (p.lightColor >= 0) glUniform4fv(p.lightColor, 1, &v.lightColor.r);
  if (p.ambientColor >= 0) glUniform4fv(p.ambientColor, 1, &v.ambientColor.r);
  if (p.time >= 0) glUniform1f(p.time, v.time);
  if (p.blendMode >= 0) glUniform1i(p.blendMode, static_cast<int>(call.blend));
  if (p.targetSize >= 0)
    glUniform2f(p.targetSize, static_cast<float>(targetWidth_), static_cast<float>(targetHeight_));
  // Makes the same choice as the _Texture sampler below: the call's texture, then the material's.
  // A 256 x 128 texture gives (0.00390625, 0.0078125, 256, 128); no texture counts as 1 x 1.
  if (p.mainTexelSize >= 0) {
    const Texture* t = call.mainTexture;
    if (!t && call.material) t = call.material->GetTexture("_Texture").get();
    float w = t ? static_cast<float>(t->width()) : 1.0f,
          h = t ? static_cast<float>(t->height()) : 1.0f;
    glUniform4f(p.mainTexelSize, 1.0f / w, 1.0f / h, w, h);
  }

  int unit = 0;
  for (const Uniform& u : p.uniforms) {
    const Material::Property* prop = call.material ? call.material->Find(u.name) : nullptr;
    if (u.type == GL_SAMPLER_2D) {
      const Texture* t = nullptr;
      if (u.name == "_Texture" && call.mainTexture)
        t = call.mainTexture;
      else if (prop && prop->kind == Material::Kind::Texture)
        t = prop->texture.get();
      if (!t) t = Texture::White().get();
      // The unit is made active first because TextureFor may bind and upload. The bind is still
      // needed, as TextureFor returns without binding when the texture is up to date.
      glActiveTexture(GL_TEXTURE0 + unit);
      glBindTexture(GL_TEXTURE_2D, TextureFor(*t));
      glUniform1i(u.location, unit);
      ++unit;
      continue;
    }
    if (prop && prop->kind == Material::Kind::Texture) continue;
    // Program uniforms keep their last value: one the material lacks is reset every draw.
    const Vec4& x = prop ? prop->value : u.fallback;
    switch (u.type) {
      case GL_FLOAT:
        glUniform1f(u.location, x.x);
        break;
      case GL_FLOAT_VEC2:
        glUniform2f(u.location, x.x, x.y);
        break;
      case GL_FLOAT_VEC3:
        glUniform3f(u.location, x.x, x.y, x.z);
        break;
      case GL_FLOAT_VEC4:
        glUniform4f(u.location, x.x, x.y, x.z, x.w);
        break;
      case GL_INT:
      case GL_BOOL:
        // Material values are floats and are cut towards zero, so 2.9 arrives as 2.
        glUniform1i(u.location, static_cast<int>(x.x));
        break;
      default:
        break;
    }
  }
  glActiveTexture(GL_TEXTURE0);
}

// The right vertex array must be bound already, as it is what stores these pointers. They are set
// again for each draw because the records start at a new offset and ES 3.0 has no base instance to
// pass instead.
void GlDevice::SetInstanceAttributes(size_t offset) {
  glBindBuffer(GL_ARRAY_BUFFER, vertexStream_.buffer);
  const GLsizei stride = sizeof(MeshInstance);
  // A matrix attribute takes one location per column: column 2 goes to location 6, two Vec4 past
  // the start of model.
  for (unsigned c = 0; c < 4; ++c) {
    glVertexAttribPointer(4 + c, 4, GL_FLOAT, GL_FALSE, stride,
                          Offset(offset + offsetof(MeshInstance, model) + c * sizeof(Vec4)));
  }
  glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, stride,
                        Offset(offset + offsetof(MeshInstance, color)));
  glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, stride,
                        Offset(offset + offsetof(MeshInstance, emission)));
}

void GlDevice::SetParticleAttributes(size_t offset) {
  glBindBuffer(GL_ARRAY_BUFFER, vertexStream_.buffer);
  const GLsizei stride = sizeof(ParticleInstance);
  glVertexAttribPointer(10, 4, GL_FLOAT, GL_FALSE, stride,
                        Offset(offset + offsetof(ParticleInstance, center)));
  // The bytes are normalised, so 255 reaches the shader as 1.0.
  glVertexAttribPointer(11, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        Offset(offset + offsetof(ParticleInstance, color)));
}

void GlDevice::SetStreamAttributes(size_t offset) {
  glBindBuffer(GL_ARRAY_BUFFER, vertexStream_.buffer);
  const GLsizei stride = sizeof(StreamVertex);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                        Offset(offset + offsetof(StreamVertex, position)));
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                        Offset(offset + offsetof(StreamVertex, uv)));
  glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        Offset(offset + offsetof(StreamVertex, color)));
}

// Draws the first kind of geometry present, in the order mesh, particles, loose vertices, full
// screen. A call without a usable shader or geometry draws nothing and is not counted.
void GlDevice::Draw(const DrawCall& call) {
  if (!call.shader) return;
  const Program* program = ProgramFor(*call.shader);
  if (!program) return;
  if (!targetSet_) SetTarget(nullptr);
  // Textures upload (and bind) before the VAO is bound, so no buffer binding is disturbed.
  glUseProgram(program->id);
  ApplyUniforms(*program, call);
  ApplyState(call);
  GLenum mode = call.topology == Topology::TriangleStrip ? GL_TRIANGLE_STRIP : GL_TRIANGLES;

  if (call.mesh) {
    if (call.instances.empty() || call.mesh->indices.empty()) return;
    const MeshBuffers* mesh = MeshFor(*call.mesh);
    // Must follow MeshFor, which unbinds the vertex array after an upload.
    glBindVertexArray(mesh->vao);
    size_t offset = Upload(vertexStream_, call.instances.data(), call.instances.size_bytes());
    SetInstanceAttributes(offset);
    glDrawElementsInstanced(GL_TRIANGLES, mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(call.instances.size()));
  } else if (!call.particles.empty()) {
    glBindVertexArray(particleVao_);
    size_t offset = Upload(vertexStream_, call.particles.data(), call.particles.size_bytes());
    SetParticleAttributes(offset);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(call.particles.size()));
  } else if (!call.vertices.empty()) {
    // Must be bound before the index upload: Upload binds the element buffer, and that binding
    // goes into the current vertex array.
    glBindVertexArray(streamVao_);
    size_t offset = Upload(vertexStream_, call.vertices.data(), call.vertices.size_bytes());
    SetStreamAttributes(offset);
    if (!call.indices.empty()) {
      size_t at = Upload(indexStream_, call.indices.data(), call.indices.size_bytes());
      glDrawElements(mode, static_cast<GLsizei>(call.indices.size()), GL_UNSIGNED_INT, Offset(at));
    } else {
      glDrawArrays(mode, 0, static_cast<GLsizei>(call.vertices.size()));
    }
  } else if (call.fullScreen) {
    // No attributes are fed in, so the vertex shader has to place the three corners itself, for
    // instance from gl_VertexID.
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
  } else {
    return;
  }
  glBindVertexArray(0);
  Count(call);
}

// Null reads the whole drawable, letterbox bars included. The old contents of out are replaced
// even when the read fails. The binding bypasses SetTarget, so a caller that goes on drawing to a
// target must set it again.
bool GlDevice::ReadPixels(const RenderTarget* target, Pixmap& out) {
  int w = target ? target->width() : screen_.drawableWidth;
  int h = target ? target->height() : screen_.drawableHeight;
  glBindFramebuffer(GL_FRAMEBUFFER, target ? FramebufferFor(*target) : 0);
  targetSet_ = false;
  out = Pixmap(w, h);
  // Errors left by earlier calls are drained first, so the result speaks only for this read.
  while (glGetError() != GL_NO_ERROR) {
  }
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, out.pixels.data());
  // GL returns the bottom row first, while a Pixmap starts at the top.
  out.FlipRows();
  return glGetError() == GL_NO_ERROR;
}

}  // namespace engine
