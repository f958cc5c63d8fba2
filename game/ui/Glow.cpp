#include "game/ui/Glow.h"

#include <algorithm>

namespace game {

void Glow(engine::ShapePainter& p, float radius, engine::Color c, float strength,
          const std::function<void(engine::ShapePainter&, float, engine::Color)>& shape) {
  // At most sixteen layers: wide halos take bigger steps, so painting stays quick.
  int layers = std::clamp(static_cast<int>(radius), 1, 16);
  float step = radius / static_cast<float>(layers);
  for (int i = layers; i >= 1; --i) {
    float t = 1.0f - static_cast<float>(i) / (layers + 1.0f);
    shape(p, step * static_cast<float>(i), WithAlpha(c, strength * t * t / layers * 4.0f));
  }
}

}  // namespace game
