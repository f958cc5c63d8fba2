#pragma once
// The thread's drawing context: the current device (a NullDevice until a window installs a
// GlDevice on the main thread; every other thread keeps its own NullDevice), the screen it draws
// to, and the drawing helpers that work without a scene: full-screen blits, 2D triangles for the
// UI, temporary render textures and read-back.
#include <memory>
#include <span>
#include <string>

#include "engine/render/internal/GraphicsDevice.h"

namespace engine {

class Material;
class RenderTarget;
class Texture;

// How DrawTriangles2D draws.
struct Draw2DOptions {
  const Texture* texture = nullptr;    // nullptr: white
  const Material* material = nullptr;  // nullptr: the "Widget/Plain" shader
  BlendMode blend = BlendMode::AlphaBlend;
  std::optional<RectInt> clip;           // pixels of the target, y up
  const RenderTarget* target = nullptr;  // nullptr: the screen's game viewport
};

class Graphics {
 public:
  static GraphicsDevice& Device();
  // Makes `device` current; nullptr goes back to the null device. The previous device is
  // destroyed with everything it held on the GPU (resources upload again when next drawn).
  static void InstallDevice(std::unique_ptr<GraphicsDevice> device);
  static bool HasGpu() { return !Device().isNull(); }
  // Frees a resource's device side if the current device holds it.
  static void Release(GpuSlot& slot, GpuKind kind);

  static void SetScreen(const ScreenInfo& screen);
  static const ScreenInfo& Screen();
  // The largest 9:16 (portrait) viewport centred in a drawable of that size.
  static ScreenInfo Letterbox(int drawableWidth, int drawableHeight);

  // Draws `source` over the whole of `destination` (nullptr: the screen's game viewport)
  // through `material` with `source` as its "_Texture", in one full-screen pass. Without a
  // material (or with one whose shader is missing or broken) it copies the pixels unchanged.
  static void DrawFullScreen(const Texture& source, const RenderTarget* destination,
                             const Material* material = nullptr);
  // Textured, coloured triangles in pixels of the target (0, 0 at the bottom left, y up);
  // `indices` may be empty (then the vertices are taken three at a time).
  static void DrawTriangles2D(std::span<const StreamVertex> vertices,
                              std::span<const uint32_t> indices, const Draw2DOptions& options);
  // A render texture, or the whole window for nullptr; rows from the top. False on the null
  // device.
  static bool ReadPixels(const RenderTarget* target, Pixmap& out);
  // Writes the whole window as a PNG. False with the reason (a file error names the file).
  static bool SaveScreenshot(const std::string& path, std::string& error);

  // A render texture of that size for this frame's intermediate images; hand it back with
  // ReleaseTemporary. Unused ones are freed at the end of the next frame.
  static std::shared_ptr<RenderTarget> GetTemporary(int width, int height, bool depth = false);
  static void ReleaseTemporary(const std::shared_ptr<RenderTarget>& texture);
  static void EndFrame();
};

}  // namespace engine
