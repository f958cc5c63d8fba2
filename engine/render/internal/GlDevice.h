#pragma once
// The OpenGL ES 3.0 device. Made once a context is current (the windowed runner does it) and
// destroyed before the context goes; it deletes every GL object it made. The same code runs on
// desktop Mesa and on phones: core ES 3.0 only, no extensions.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/internal/GraphicsDevice.h"

namespace engine {

class GlDevice final : public GraphicsDevice {
 public:
  GlDevice();
  ~GlDevice() override;

  bool isNull() const override { return false; }
  bool PrepareShader(const Shader& shader, std::string& error) override;
  void Release(GpuSlot& slot, GpuKind kind) override;
  void SetTarget(const RenderTarget* target) override;
  void Clear(std::optional<Color> color, bool depth) override;
  void ClearDrawable() override;
  void Draw(const DrawCall& call) override;
  bool ReadPixels(const RenderTarget* target, Pixmap& out) override;

  // The driver's name and version, for the log.
  std::string Describe() const;

 private:
  struct Uniform {
    std::string name;
    int location = -1;
    unsigned type = 0;
    Vec4 fallback{0.0f};  // when the material does not set it
  };
  struct Program {
    unsigned id = 0;
    std::vector<Uniform> uniforms;  // the material's and the samplers
    int viewProjection = -1, model = -1, cameraPosition = -1, cameraRight = -1, cameraUp = -1,
        lightDirection = -1, lightColor = -1, ambientColor = -1, time = -1, targetSize = -1,
        mainTexelSize = -1, blendMode = -1;
  };
  struct MeshBuffers {
    unsigned vao = 0, vbo = 0, ibo = 0;
    int indexCount = 0;
  };
  struct Framebuffer {
    unsigned fbo = 0, depth = 0;
  };
  // A buffer written front to back and orphaned when full, so no write waits for the GPU.
  struct Stream {
    unsigned buffer = 0;
    unsigned target = 0;
    size_t capacity = 0;
    size_t offset = 0;
  };

  // Assets (GlResources.cpp).
  const Program* ProgramFor(const Shader& shader);
  unsigned TextureFor(const Texture& texture);
  const MeshBuffers* MeshFor(const Mesh& mesh);
  unsigned FramebufferFor(const RenderTarget& target);
  size_t Upload(Stream& stream, const void* data, size_t bytes);

  void ApplyState(const DrawCall& call);
  void ApplyUniforms(const Program& program, const DrawCall& call);
  void SetInstanceAttributes(size_t offset);
  void SetParticleAttributes(size_t offset);
  void SetStreamAttributes(size_t offset);

  std::unordered_map<uint32_t, Program> programs_;  // by GL program name
  std::unordered_map<uint32_t, bool> textures_;     // GL texture names alive
  std::unordered_map<uint32_t, MeshBuffers> meshes_;
  std::unordered_map<uint32_t, Framebuffer> framebuffers_;
  uint32_t nextId_ = 1;
  Stream vertexStream_;
  Stream indexStream_;
  unsigned streamVao_ = 0;
  unsigned particleVao_ = 0;
  unsigned quadVbo_ = 0;
  unsigned emptyVao_ = 0;
  const RenderTarget* target_ = nullptr;
  bool targetSet_ = false;
  int targetWidth_ = 0;
  int targetHeight_ = 0;
};

}  // namespace engine
