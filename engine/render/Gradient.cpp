/*
 * Finds the value at a position t in a list of keys, blending linearly between the two neighbours;
 * colours and plain numbers share one search, and an empty list gives white or 1.
 */
#include "engine/render/internal/Gradient.h"

namespace engine {

namespace {

// Keys must be in ascending order, as the first key at or past t ends the search. Outside the
// range the end key's value holds.
template <typename T, typename Lerp>
T Sample(const std::vector<std::pair<float, T>>& keys, float t, T none, Lerp lerp) {
  if (keys.empty()) return none;
  if (t <= keys.front().first) return keys.front().second;
  for (size_t i = 1; i < keys.size(); ++i) {
    if (t <= keys[i].first) {
      float span = keys[i].first - keys[i - 1].first;
      // Keys at 0.2 and 0.6 with t = 0.3 give f = 0.25.
      float f = span > 0.0f ? (t - keys[i - 1].first) / span : 1.0f;
      return lerp(keys[i - 1].second, keys[i].second, f);
    }
  }
  return keys.back().second;
}

}  // namespace

Color Gradient::Evaluate(float t) const {
  return Sample(keys, t, Color::White(),
                [](Color a, Color b, float f) { return LerpUnclamped(a, b, f); });
}

float Curve::Evaluate(float t) const {
  return Sample(keys, t, 1.0f, [](float a, float b, float f) { return a + (b - a) * f; });
}

}  // namespace engine
