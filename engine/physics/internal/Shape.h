#pragma once
// Inside the physics module: a collider's shape in world space, and the exact tests the
// trigger step and the picking ray need.
#include "engine/math/Math.h"
#include "engine/math/internal/Ray.h"

namespace engine::physics {

struct Aabb {
  Vec3 min{0.0f}, max{0.0f};
  bool Overlaps(const Aabb& o) const {
    return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y &&
           min.z <= o.max.z && o.min.z <= max.z;
  }
  Aabb Shifted(Vec3 d) const { return {min + d, max + d}; }
  Aabb Union(const Aabb& o) const { return {glm::min(min, o.min), glm::max(max, o.max)}; }
};

// A box (oriented: unit axes and half extents along them) or a sphere.
struct WorldShape {
  bool sphere = false;
  Vec3 centre{0.0f};
  Vec3 axis[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  Vec3 half{0.0f};      // box
  float radius = 0.0f;  // sphere

  static WorldShape Box(const Mat4& localToWorld, Vec3 centre, Vec3 size);
  static WorldShape Sphere(const Mat4& localToWorld, Vec3 centre, float radius);
  // The same for an object without a parent, from its local placement (`rotation` of unit
  // length): the rotation's columns are the axes, with no lengths to take and divide by, and
  // no matrix to make.
  static WorldShape Box(Vec3 position, Quat rotation, Vec3 scale, Vec3 centre, Vec3 size);
  static WorldShape Sphere(Vec3 position, Quat rotation, Vec3 scale, Vec3 centre, float radius);

  Aabb Bounds() const;
  bool operator==(const WorldShape&) const = default;
};

// Parts [enter, exit] of the unit time interval during which two shapes overlap while `b`
// moves relative to `a` in a straight line, from offset `before` (b's centre minus a's at
// time 0) to the shapes' present offset at time 1. Orientations and sizes are the present
// ones throughout. Touching counts as overlapping.
struct Interval {
  bool hit = false;
  float enter = 0.0f, exit = 0.0f;
};
Interval SweepOverlap(const WorldShape& a, const WorldShape& b, Vec3 before);
// The same for two boxes, always over all fifteen separating axes: what SweepOverlap's
// shortcuts for boxes must agree with.
Interval SweepBoxesOnEveryAxis(const WorldShape& a, const WorldShape& b, Vec3 before);

// Distance along `ray` to the shape's surface (0 when the origin is inside), or negative.
float RayDistance(const Ray& ray, const WorldShape& shape);

}  // namespace engine::physics
