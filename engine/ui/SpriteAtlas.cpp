#include "engine/ui/SpriteAtlas.h"

#include <algorithm>
#include <cstring>

namespace engine {

SpriteAtlas::SpriteAtlas(int width, int initialHeight, int maxHeight)
    : texture_(std::make_shared<Texture>(Pixmap(width, initialHeight))), maxHeight_(maxHeight) {
  // The white region is 4 x 4 so that filtering at its centre never reaches a neighbour.
  IntRect r = *Allocate(4, 4);
  for (int y = r.y; y < r.y + r.height; ++y) {
    std::memset(PixelAt(pixels(), r.x, y), 255, static_cast<size_t>(r.width) * 4);
  }
  white_.texture = texture_;
  white_.rect = {r.x + 1, r.y + 1, 2, 2};
  Upload();
}

void SpriteAtlas::Upload() {
  if (!dirty_) return;
  // Below the last shelf nothing is painted: the device need not be sent it.
  texture_->SetPaintedRows(bottom_);
  texture_->PixelsChanged();
  dirty_ = false;
}

bool SpriteAtlas::Grow(int neededBottom) {
  Pixmap& p = pixels();
  int h = p.height;
  while (h < neededBottom) h *= 2;
  if (h > maxHeight_) return false;
  // Rows are stored top to bottom, so new rows simply go at the end.
  p.pixels.resize(static_cast<size_t>(p.width) * h * 4, 0);
  p.height = h;
  // At once: every texture coordinate into the atlas follows its size.
  dirty_ = true;
  Upload();
  return true;
}

std::optional<IntRect> SpriteAtlas::Allocate(int w, int h) {
  Pixmap& p = pixels();
  if (w <= 0 || h <= 0 || w + 2 * kPadding > p.width) return std::nullopt;
  int pw = w + 2 * kPadding, ph = h + 2 * kPadding;
  // The lowest shelf that fits and wastes less than half its height.
  Shelf* best = nullptr;
  for (Shelf& s : shelves_) {
    if (s.height >= ph && s.height <= ph * 2 && s.used + pw <= p.width &&
        (!best || s.height < best->height)) {
      best = &s;
    }
  }
  if (!best) {
    if (bottom_ + ph > p.height && !Grow(bottom_ + ph)) return std::nullopt;
    shelves_.push_back({bottom_, ph, 0});
    bottom_ += ph;
    best = &shelves_.back();
  }
  IntRect r{best->used + kPadding, best->y + kPadding, w, h};
  best->used += pw;
  for (int y = r.y; y < r.y + h; ++y) {
    std::memset(PixelAt(p, r.x, y), 0, static_cast<size_t>(w) * 4);
  }
  dirty_ = true;
  return r;
}

}  // namespace engine
