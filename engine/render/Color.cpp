/*
 * Converts colours between float and 8-bit channels; going to bytes clamps to 0..1 and rounds, so
 * 0.5 becomes 128.
 */
#include "engine/render/Color.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
uint8_t Channel(float v) {
  return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
}  // namespace

Color32 ToColor32(Color c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

Color ToColor(Color32 c) { return Color(c.r, c.g, c.b, c.a) / 255.0f; }

}  // namespace engine
