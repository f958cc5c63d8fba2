#pragma once
// The device of headless runs: no GL call, no GPU memory. Draws are only counted, so tests and
// benchmarks see the same draw calls and vertices a window would.
#include "engine/render/internal/GraphicsDevice.h"

namespace engine {

class NullDevice final : public GraphicsDevice {
 public:
  bool isNull() const override { return true; }
  bool readsGeometry() const override { return false; }
  bool PrepareShader(const Shader&, std::string&) override { return true; }
  void Release(GpuSlot&, GpuKind) override {}
  void SetTarget(const RenderTarget* target) override;
  void Clear(std::optional<Color>, bool) override {}
  void ClearDrawable() override {}
  void Draw(const DrawCall& call) override { Count(call); }
  bool ReadPixels(const RenderTarget*, Pixmap&) override { return false; }

 private:
  const RenderTarget* target_ = nullptr;
  bool targetSet_ = false;
};

}  // namespace engine
