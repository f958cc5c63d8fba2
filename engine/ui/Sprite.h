#pragma once
// A sprite: a region of a texture (most often of the scene's sprite atlas) with an optional
// border that sliced images keep unstretched.
#include <memory>

#include "engine/math/Math.h"
#include "engine/render/Texture.h"

namespace engine {

struct IntRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const IntRect&) const = default;
};

struct Sprite {
  std::shared_ptr<Texture> texture;  // empty: no sprite
  IntRect rect;                      // pixels in the texture, y from the top
  // Sliced images keep these margins (left, bottom, right, top, in pixels) unstretched.
  Vec4 border{0.0f};

  bool valid() const { return texture != nullptr; }
  Vec2 size() const { return {static_cast<float>(rect.width), static_cast<float>(rect.height)}; }
  // Texture coordinates (0, 0 at the texture's bottom left) of a point given as a fraction of
  // the sprite (0, 0 at its bottom left).
  Vec2 Uv(Vec2 fraction) const;
};

inline Vec2 Sprite::Uv(Vec2 f) const {
  float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
  float rowFromTop = rect.y + (1.0f - f.y) * rect.height;
  return {(rect.x + f.x * rect.width) / w, 1.0f - rowFromTop / h};
}

// Premultiplied RGBA of one pixel of a picture, (x, y) from its top left.
inline uint8_t* PixelAt(Pixmap& p, int x, int y) {
  return &p.pixels[(static_cast<size_t>(y) * p.width + x) * 4];
}

}  // namespace engine
