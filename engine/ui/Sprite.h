#pragma once
// Pictures of the interface: CPU bitmaps (premultiplied RGBA, rows top to bottom) that the
// renderer uploads when their version changes, and sprites, which are regions of a bitmap.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

struct IntRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const IntRect&) const = default;
};

struct Bitmap {
  Bitmap(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h * 4, 0) {}
  int width;
  int height;
  std::vector<uint8_t> pixels;  // premultiplied RGBA
  uint64_t version = 0;         // bump after changing pixels or size

  uint8_t* At(int x, int y) { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; }
  const uint8_t* At(int x, int y) const {
    return &pixels[(static_cast<size_t>(y) * width + x) * 4];
  }
};

struct Sprite {
  std::shared_ptr<Bitmap> texture;  // empty: no sprite
  IntRect rect;                     // pixels in the texture, y from the top
  // Sliced images keep these margins (left, bottom, right, top, in pixels) unstretched.
  Vec4 border{0.0f};

  bool valid() const { return texture != nullptr; }
  Vec2 size() const { return {static_cast<float>(rect.width), static_cast<float>(rect.height)}; }
  // Texture coordinates of a point given as a fraction of the sprite (0,0 bottom left).
  Vec2 Uv(Vec2 fraction) const;
};

inline Vec2 Sprite::Uv(Vec2 f) const {
  float w = static_cast<float>(texture->width), h = static_cast<float>(texture->height);
  return {(rect.x + f.x * rect.width) / w, (rect.y + (1.0f - f.y) * rect.height) / h};
}

}  // namespace engine
