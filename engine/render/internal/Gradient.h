#pragma once
// Values along 0..1 for effects: colour gradients and number curves, linear between their
// keys and held beyond the first and last key; and min-max ranges picked at random.
#include <utility>
#include <vector>

#include "engine/math/Random.h"
#include "engine/render/Color.h"

namespace engine {

class Gradient {
 public:
  Gradient() = default;  // white all along
  Gradient(Color start, Color end) : keys{{0.0f, start}, {1.0f, end}} {}
  static Gradient Constant(Color c) { return Gradient(c, c); }

  std::vector<std::pair<float, Color>> keys;  // (time, colour), times ascending
  Color Evaluate(float t) const;
};

class Curve {
 public:
  Curve() = default;  // 1 all along
  Curve(float start, float end) : keys{{0.0f, start}, {1.0f, end}} {}
  static Curve Constant(float v) { return Curve(v, v); }

  std::vector<std::pair<float, float>> keys;  // (time, value), times ascending
  float Evaluate(float t) const;
};

struct MinMax {
  float min = 1.0f;
  float max = 1.0f;
  MinMax() = default;
  MinMax(float v) : min(v), max(v) {}  // NOLINT: a constant reads naturally as a number
  MinMax(float lo, float hi) : min(lo), max(hi) {}
  float Pick(Random& random) const { return min == max ? min : random.Range(min, max); }
};

struct MinMaxColor {
  Color min = Color::White();
  Color max = Color::White();
  MinMaxColor() = default;
  MinMaxColor(Color c) : min(c), max(c) {}  // NOLINT
  MinMaxColor(Color lo, Color hi) : min(lo), max(hi) {}
  Color Pick(Random& random) const {
    return min == max ? min : LerpUnclamped(min, max, random.Value());
  }
};

}  // namespace engine
