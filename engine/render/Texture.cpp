/*
 * Keeps a picture in memory and counts its changes in version_, from which a stale copy on the
 * device can be told. The loading functions first fill a Pixmap and return nullptr if that fails,
 * so no half-made texture gets out.
 */
#include "engine/render/Texture.h"

#include "engine/log/Log.h"
#include "engine/render/Graphics.h"

namespace engine {

// image_ is declared before the sizes, so it is filled first and they read the member, not the
// moved-from parameter.
Texture::Texture(Pixmap image, TextureFilter filter)
    : image_(std::move(image)), width_(image_.width), height_(image_.height), filter_(filter) {}

Texture::Texture(int width, int height) : width_(width), height_(height) {}

Texture::~Texture() { Graphics::Release(gpu, GpuKind::Texture); }

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, std::span<const uint8_t> rgba,
                                             TextureFilter filter) {
  Pixmap image(width, height);
  // A 2 x 2 picture needs 16 bytes; extra bytes are ignored.
  if (rgba.size() < image.pixels.size()) {
    log::Error("texture of {} x {} needs {} bytes of pixels, got {}", width, height,
               image.pixels.size(), rgba.size());
    return nullptr;
  }
  std::copy(rgba.begin(), rgba.begin() + image.pixels.size(), image.pixels.begin());
  return std::make_shared<Texture>(std::move(image), filter);
}

std::shared_ptr<Texture> Texture::Load(const std::string& path) {
  Pixmap image;
  std::string error;
  if (!LoadPixmapFile(path, image, error)) {
    log::Error("{}", error);
    return nullptr;
  }
  return std::make_shared<Texture>(std::move(image));
}

std::shared_ptr<Texture> Texture::LoadFromMemory(std::span<const uint8_t> bytes,
                                                 const std::string& what) {
  Pixmap image;
  std::string error;
  if (!DecodePixmap(bytes, image, error)) {
    log::Error("cannot read the image {}: {}", what, error);
    return nullptr;
  }
  return std::make_shared<Texture>(std::move(image));
}

const std::shared_ptr<Texture>& Texture::White() {
  // Built on the first call, and once even if several threads arrive together.
  static const std::shared_ptr<Texture> white =
      std::make_shared<Texture>(Pixmap(1, 1, {255, 255, 255, 255}), TextureFilter::Nearest);
  return white;
}

void Texture::SetPixels(Pixmap image) {
  image_ = std::move(image);
  PixelsChanged();
}

void Texture::PixelsChanged() {
  width_ = image_.width;
  height_ = image_.height;
  ++version_;
}

void Texture::SetFilter(TextureFilter f) {
  // Setting the same filter again leaves the version alone, so it causes no new upload.
  if (f != filter_) ++version_;
  filter_ = f;
}

void Texture::SetWrap(TextureWrap w) {
  if (w != wrap_) ++version_;
  wrap_ = w;
}

RenderTarget::RenderTarget(int width, int height, bool depth)
    : Texture(width, height), depth_(depth) {}

// Runs before the base destructor, so the framebuffer is released ahead of its texture.
RenderTarget::~RenderTarget() { Graphics::Release(framebuffer, GpuKind::Framebuffer); }

}  // namespace engine
