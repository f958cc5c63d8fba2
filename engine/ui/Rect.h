#pragma once
// An axis-aligned rectangle: minimum corner and size, y up.
#include <algorithm>

#include "engine/math/Math.h"

namespace engine {

struct Rect {
  float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;

  static Rect MinMax(Vec2 min, Vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }
  float xMin() const { return x; }
  float yMin() const { return y; }
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  Vec2 min() const { return {x, y}; }
  Vec2 max() const { return {x + width, y + height}; }
  Vec2 size() const { return {width, height}; }
  Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  bool Contains(Vec2 p) const { return p.x >= x && p.x <= xMax() && p.y >= y && p.y <= yMax(); }
  // Sharing more than an edge.
  bool Overlaps(const Rect& o) const {
    return o.xMax() > x && o.x < xMax() && o.yMax() > y && o.y < yMax();
  }
  // The common part; an empty rect (zero size) when they do not meet.
  Rect Intersect(const Rect& o) const {
    Vec2 lo = glm::max(min(), o.min()), hi = glm::max(glm::min(max(), o.max()), lo);
    return MinMax(lo, hi);
  }
  bool operator==(const Rect&) const = default;
};

}  // namespace engine
