#pragma once
// The soft halo the game's painted pictures glow with, shared by the screens' pictures and the
// game's icon.
#include <functional>

#include "engine/ui/Color.h"
#include "engine/ui/ShapePainter.h"

namespace game {

inline engine::Color WithAlpha(engine::Color c, float a) { return {c.r, c.g, c.b, a}; }

// The shape drawn grown by 1..radius pixels, faintest outside. `shape(painter, grow, c)` draws
// the shape grown by `grow` pixels in colour `c`.
void Glow(engine::ShapePainter& p, float radius, engine::Color c, float strength,
          const std::function<void(engine::ShapePainter&, float, engine::Color)>& shape);

}  // namespace game
