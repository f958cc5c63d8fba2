#pragma once
// The soft halo the game's painted pictures glow with, shared by the screens' pictures and the
// game's icon; for any painter with the shapes of engine::ShapePainter (pixels, or SVG).
#include <algorithm>

#include "engine/ui/Color.h"

namespace game {

inline engine::Color WithAlpha(engine::Color c, float a) { return {c.r, c.g, c.b, a}; }

// The shape drawn grown by 1..radius pixels, faintest outside. `shape(painter, grow, c)` draws
// the shape grown by `grow` pixels in colour `c`.
template <typename Painter, typename Shape>
void Glow(Painter& p, float radius, engine::Color c, float strength, const Shape& shape) {
  // At most sixteen layers: wide halos take bigger steps, so painting stays quick.
  int layers = std::clamp(static_cast<int>(radius), 1, 16);
  float step = radius / static_cast<float>(layers);
  for (int i = layers; i >= 1; --i) {
    float t = 1.0f - static_cast<float>(i) / (layers + 1.0f);
    shape(p, step * static_cast<float>(i), WithAlpha(c, strength * t * t / layers * 4.0f));
  }
}

}  // namespace game
