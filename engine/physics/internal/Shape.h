#pragma once
// Inside the physics module: a collider's shape in world space, and the exact tests the
// trigger step and the picking ray need.
#include <algorithm>
#include <cmath>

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

  static WorldShape Box(const Mat4& localToWorld, Vec3 centre, Vec3 size) {
    WorldShape s;
    s.MakeBox(localToWorld, centre, size);
    return s;
  }
  static WorldShape Sphere(const Mat4& localToWorld, Vec3 centre, float radius) {
    WorldShape s;
    s.MakeSphere(localToWorld, centre, radius);
    return s;
  }
  // The same for an object without a parent, from its local placement (`rotation` of unit
  // length): the rotation's columns are the axes, with no lengths to take and divide by, and
  // no matrix to make.
  static WorldShape Box(Vec3 position, Quat rotation, Vec3 scale, Vec3 centre, Vec3 size) {
    WorldShape s;
    s.MakeBox(position, rotation, scale, centre, size);
    return s;
  }
  static WorldShape Sphere(Vec3 position, Quat rotation, Vec3 scale, Vec3 centre, float radius) {
    WorldShape s;
    s.MakeSphere(position, rotation, scale, centre, radius);
    return s;
  }

  // The same made in place, every field set: the trigger step makes its shapes where it keeps
  // them. Component by component, since a vector copied whole from components just written
  // waits on those stores (and the compiler copies them so); the ones from a local placement
  // are here, to be inlined there.
  void MakeBox(const Mat4& localToWorld, Vec3 local, Vec3 size);
  void MakeSphere(const Mat4& localToWorld, Vec3 local, float localRadius);
  void MakeBox(const Vec3& position, const Quat& rotation, const Vec3& scale, const Vec3& local,
               const Vec3& size) {
    const glm::mat3 r = glm::mat3_cast(rotation);
    const Vec3 v = scale * local;
    sphere = false;
    for (int j = 0; j < 3; ++j) {
      centre[j] = position[j] + (r[0][j] * v.x + r[1][j] * v.y + r[2][j] * v.z);
    }
    for (int i = 0; i < 3; ++i) {
      const bool flip = scale[i] < 0.0f;
      for (int j = 0; j < 3; ++j) axis[i][j] = flip ? -r[i][j] : r[i][j];
      half[i] = 0.5f * std::abs(size[i] * scale[i]);
    }
    radius = 0.0f;
  }
  void MakeSphere(const Vec3& position, const Quat& rotation, const Vec3& scale, const Vec3& local,
                  float localRadius) {
    const glm::mat3 r = glm::mat3_cast(rotation);
    const Vec3 v = scale * local;
    sphere = true;
    for (int j = 0; j < 3; ++j) {
      centre[j] = position[j] + (r[0][j] * v.x + r[1][j] * v.y + r[2][j] * v.z);
    }
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 3; ++j) axis[i][j] = i == j ? 1.0f : 0.0f;
      half[i] = 0.0f;
    }
    radius =
        std::abs(localRadius) * std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
  }

  // How far the shape reaches from its centre along world axis j: a box, the sum of its half
  // extents' reaches.
  float Reach(int j) const {
    return sphere ? radius
                  : half[0] * std::abs(axis[0][j]) + half[1] * std::abs(axis[1][j]) +
                        half[2] * std::abs(axis[2][j]);
  }
  Aabb Bounds() const {
    Aabb b;
    for (int j = 0; j < 3; ++j) {
      const float extent = Reach(j);
      b.min[j] = centre[j] - extent;
      b.max[j] = centre[j] + extent;
    }
    return b;
  }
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
