#pragma once
// A texture: RGBA8 pixels kept in memory and uploaded to the current device when first drawn
// (again after SetPixels, or on a new device). Usable on its own: the UI, sprites drawn in
// code and font atlases make them from memory; art files load through stb_image.
// Texture coordinates: (0, 0) is the bottom left of the picture, (1, 1) the top right.
#include <algorithm>
#include <memory>
#include <span>
#include <string>

#include "engine/render/Pixmap.h"
#include "engine/render/internal/GraphicsDevice.h"

namespace engine {

enum class TextureFilter { Linear, Nearest };
enum class TextureWrap { Clamp, Repeat };

class Texture {
 public:
  // Pixels with rows from the top, as an Pixmap holds them.
  explicit Texture(Pixmap image, TextureFilter filter = TextureFilter::Linear);
  virtual ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  static std::shared_ptr<Texture> FromPixels(int width, int height, std::span<const uint8_t> rgba,
                                             TextureFilter filter = TextureFilter::Linear);
  // Reads a PNG file; on failure logs an error naming the file and returns nullptr.
  static std::shared_ptr<Texture> Load(const std::string& path);
  // The same from encoded bytes in memory; `what` names them in the error.
  static std::shared_ptr<Texture> LoadFromMemory(std::span<const uint8_t> bytes,
                                                 const std::string& what);
  // A shared 1 x 1 white texture: what a sampler reads when a material gives it nothing.
  static const std::shared_ptr<Texture>& White();

  int width() const { return width_; }
  int height() const { return height_; }
  // The pixels in memory (empty for a render texture).
  const Pixmap& image() const { return image_; }
  // Replaces the pixels; the next draw uploads them.
  void SetPixels(Pixmap image);
  // The pixels to change in place (pictures drawn in code into one texture, such as the UI's
  // atlas): no copy is kept beside them. Call PixelsChanged() afterwards, also after resizing.
  Pixmap& pixelsToChange() { return image_; }
  // The next draw uploads the edited pixels; the size follows the picture's.
  void PixelsChanged();
  // Only the top `rows` rows of the picture were ever painted (the rest are transparent and
  // never sampled): the device sends only those. The whole picture unless told.
  void SetPaintedRows(int rows) { paintedRows_ = rows; }
  int paintedRows() const { return paintedRows_ < 0 ? height_ : std::min(paintedRows_, height_); }

  TextureFilter filter() const { return filter_; }
  TextureWrap wrap() const { return wrap_; }
  void SetFilter(TextureFilter f);
  void SetWrap(TextureWrap w);
  uint64_t version() const { return version_; }
  virtual bool isRenderTarget() const { return false; }

  mutable GpuSlot gpu;  // kept by the device

 protected:
  Texture(int width, int height);  // storage on the device only (render textures)

 private:
  Pixmap image_;
  int width_ = 0;
  int height_ = 0;
  TextureFilter filter_ = TextureFilter::Linear;
  TextureWrap wrap_ = TextureWrap::Clamp;
  uint64_t version_ = 1;
  int paintedRows_ = -1;  // all of them
};

// A texture the GPU draws into, with an optional depth buffer: camera images and the
// intermediate images of full-screen effects. Read it back with Graphics::ReadPixels.
class RenderTarget : public Texture {
 public:
  RenderTarget(int width, int height, bool depth);
  ~RenderTarget() override;
  bool hasDepth() const { return depth_; }
  bool isRenderTarget() const override { return true; }

  mutable GpuSlot framebuffer;

 private:
  bool depth_;
};

}  // namespace engine
