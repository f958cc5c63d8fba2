#include "engine/physics/internal/Shape.h"

#include <algorithm>
#include <cmath>

namespace engine::physics {

namespace {

// Narrows [lo, hi] to the times where |p + t q| <= r; false when nothing is left.
bool ClipSlab(float p, float q, float r, float& lo, float& hi) {
  if (std::abs(q) < 1e-9f) return std::abs(p) <= r;
  float t0 = (-r - p) / q, t1 = (r - p) / q;
  if (t0 > t1) std::swap(t0, t1);
  lo = std::max(lo, t0);
  hi = std::min(hi, t1);
  return lo <= hi;
}

Interval BoxBox(const WorldShape& a, const WorldShape& b, Vec3 d0, Vec3 d1) {
  // Separating axes: both boxes' faces and the cross products of their edges. Each gives the
  // times at which the projections overlap, exactly, since the offset moves in a line.
  float lo = 0.0f, hi = 1.0f;
  const Vec3 v = d1 - d0;
  auto axisTest = [&](Vec3 l) {
    float ra = 0.0f, rb = 0.0f;
    for (int i = 0; i < 3; ++i) {
      ra += a.half[i] * std::abs(glm::dot(a.axis[i], l));
      rb += b.half[i] * std::abs(glm::dot(b.axis[i], l));
    }
    return ClipSlab(glm::dot(d0, l), glm::dot(v, l), ra + rb, lo, hi);
  };
  for (int i = 0; i < 3; ++i) {
    if (!axisTest(a.axis[i]) || !axisTest(b.axis[i])) return {};
  }
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      Vec3 l = glm::cross(a.axis[i], b.axis[j]);
      if (glm::dot(l, l) < 1e-8f) continue;  // parallel edges: the face axes decide
      if (!axisTest(l)) return {};
    }
  }
  return {true, lo, hi};
}

// The index of the box's axis that stands straight up or down, when the other two lie level
// and square to each other (a box turned only about the vertical, the usual target); -1
// otherwise.
int UprightAxis(const WorldShape& s) {
  for (int k = 0; k < 3; ++k) {
    if (s.axis[k].x != 0.0f || s.axis[k].z != 0.0f) continue;
    const Vec3& u = s.axis[(k + 1) % 3];
    const Vec3& w = s.axis[(k + 2) % 3];
    if (u.y != 0.0f || w.y != 0.0f || !(std::abs(u.x * w.x + u.z * w.z) < 1e-6f)) return -1;
    return k;
  }
  return -1;
}

// BoxBox for two upright boxes: each is its level rectangle times a vertical interval, so they
// overlap exactly when the intervals and the rectangles do, and the rectangles when their four
// sides' directions find no gap. Of the fifteen axes the other ten are these again (an edge
// across the vertical is a side of the other rectangle; two level edges cross vertically) or
// none at all, so the answer is the same with a third of the work.
Interval UprightBoxBox(const WorldShape& a, int ka, const WorldShape& b, int kb, Vec3 d0, Vec3 d1) {
  float lo = 0.0f, hi = 1.0f;
  const Vec3 v = d1 - d0;
  if (!ClipSlab(d0.y, v.y, a.half[ka] + b.half[kb], lo, hi)) return {};
  const int a1 = (ka + 1) % 3, a2 = (ka + 2) % 3, b1 = (kb + 1) % 3, b2 = (kb + 2) % 3;
  auto level = [](Vec3 p, Vec3 q) { return p.x * q.x + p.z * q.z; };
  // A rectangle's two sides are of unit length and square to each other (UprightAxis makes
  // sure), so along one of its sides it reaches that side's half length, and only the other
  // rectangle's reach is to be found: four products of sides serve all four directions.
  const float c11 = std::abs(level(a.axis[a1], b.axis[b1])),
              c12 = std::abs(level(a.axis[a1], b.axis[b2])),
              c21 = std::abs(level(a.axis[a2], b.axis[b1])),
              c22 = std::abs(level(a.axis[a2], b.axis[b2]));
  const float ha1 = a.half[a1], ha2 = a.half[a2], hb1 = b.half[b1], hb2 = b.half[b2];
  const struct {
    Vec3 l;
    float r;
  } sides[4] = {{a.axis[a1], ha1 + (hb1 * c11 + hb2 * c12)},
                {a.axis[a2], ha2 + (hb1 * c21 + hb2 * c22)},
                {b.axis[b1], hb1 + (ha1 * c11 + ha2 * c21)},
                {b.axis[b2], hb2 + (ha1 * c12 + ha2 * c22)}};
  for (const auto& side : sides) {
    if (!ClipSlab(level(d0, side.l), level(v, side.l), side.r, lo, hi)) return {};
  }
  return {true, lo, hi};
}

// True when the centre of `inner`, at offsets d0 and d1 from `outer` (a box along the world
// axes), lies inside `outer` at both ends with room to spare. That point is in both boxes all
// along, so every axis BoxBox tries overlaps throughout by far more than rounding, and BoxBox
// would find [0, 1]: so the boundary around the field meets every target and the arrow.
bool CentreDeepInsideWorldBox(const WorldShape& outer, const WorldShape& inner, Vec3 d0, Vec3 d1) {
  if (outer.axis[0] != Vec3(1, 0, 0) || outer.axis[1] != Vec3(0, 1, 0) ||
      outer.axis[2] != Vec3(0, 0, 1)) {
    return false;
  }
  float scale = 0.0f;
  for (int k = 0; k < 3; ++k) {
    scale += outer.half[k] + inner.half[k] + std::abs(d0[k]) + std::abs(d1[k]);
  }
  const float room = 1e-3f * scale;
  for (int k = 0; k < 3; ++k) {
    const float limit = outer.half[k] - room;
    if (!(std::abs(d0[k]) <= limit && std::abs(d1[k]) <= limit)) return false;
  }
  return true;
}

// True when the balls inside both boxes (about their centres, radius the smallest half
// extent) overlap at both ends, offsets d0 and d1, with room to spare. The offset moves in a
// line, so its length is largest at an end and the balls overlap all along; a box reaches at
// least its ball's radius along any axis, so every axis BoxBox tries overlaps throughout by far
// more than rounding, and BoxBox would find [0, 1]: neighbours pressed together skip the
// fifteen axes. Boxes whose axes are not square to each other (a skewed parent) are left out.
bool InnerBallsOverlapThroughout(const WorldShape& a, const WorldShape& b, Vec3 d0, Vec3 d1) {
  // Most pairs are too far apart for the balls even if both boxes are square: that settles
  // it before the axes are looked at.
  auto smallest = [](const WorldShape& s) { return std::min({s.half.x, s.half.y, s.half.z}); };
  const float most = 0.999f * (smallest(a) + smallest(b));
  if (!(glm::dot(d0, d0) < most * most && glm::dot(d1, d1) < most * most)) return false;
  auto ball = [&](const WorldShape& s) {
    for (int i = 0; i < 3; ++i) {
      if (!(std::abs(glm::dot(s.axis[i], s.axis[(i + 1) % 3])) < 1e-4f)) return 0.0f;
    }
    return smallest(s);
  };
  const float reach = 0.999f * (ball(a) + ball(b));
  return glm::dot(d0, d0) < reach * reach && glm::dot(d1, d1) < reach * reach;
}

Interval SphereSphere(float radius, Vec3 d0, Vec3 d1) {
  const Vec3 v = d1 - d0;
  const float a = glm::dot(v, v), b = 2.0f * glm::dot(d0, v),
              c = glm::dot(d0, d0) - radius * radius;
  if (a < 1e-12f) return c <= 0.0f ? Interval{true, 0.0f, 1.0f} : Interval{};
  const float disc = b * b - 4.0f * a * c;
  if (disc < 0.0f) return {};
  const float s = std::sqrt(disc);
  const float t0 = std::max(0.0f, (-b - s) / (2.0f * a)),
              t1 = std::min(1.0f, (-b + s) / (2.0f * a));
  if (t0 > t1) return {};
  return {true, t0, t1};
}

Interval BoxSphere(const WorldShape& box, float radius, Vec3 d0, Vec3 d1) {
  // In the box's frame the sphere's centre moves in a line. Squared distance to the box is
  // convex along it, so the overlap is one interval: bound it with the box grown by the
  // radius, find the closest approach, then the two crossings on either side.
  Vec3 s0, s1;
  for (int i = 0; i < 3; ++i) {
    s0[i] = glm::dot(d0, box.axis[i]);
    s1[i] = glm::dot(d1, box.axis[i]);
  }
  float lo = 0.0f, hi = 1.0f;
  for (int i = 0; i < 3; ++i) {
    if (!ClipSlab(s0[i], s1[i] - s0[i], box.half[i] + radius, lo, hi)) return {};
  }
  auto gap = [&](float t) {
    Vec3 s = s0 + (s1 - s0) * t;
    float d2 = 0.0f;
    for (int i = 0; i < 3; ++i) {
      float out = std::max(0.0f, std::abs(s[i]) - box.half[i]);
      d2 += out * out;
    }
    return d2 - radius * radius;
  };
  constexpr int kSteps = 40;
  float a = lo, b = hi;
  constexpr float kGolden = 0.6180339887f;
  for (int i = 0; i < kSteps && b - a > 1e-7f; ++i) {
    float m1 = b - kGolden * (b - a), m2 = a + kGolden * (b - a);
    if (gap(m1) <= gap(m2))
      b = m2;
    else
      a = m1;
  }
  const float closest = 0.5f * (a + b);
  if (gap(closest) > 0.0f) return {};
  auto crossing = [&](float outside, float inside) {  // gap(outside) > 0 >= gap(inside)
    for (int i = 0; i < kSteps && std::abs(inside - outside) > 1e-7f; ++i) {
      float m = 0.5f * (outside + inside);
      (gap(m) > 0.0f ? outside : inside) = m;
    }
    return inside;
  };
  const float enter = gap(lo) <= 0.0f ? lo : crossing(lo, closest);
  const float exit = gap(hi) <= 0.0f ? hi : crossing(hi, closest);
  return {true, enter, exit};
}

}  // namespace

Interval SweepBoxesOnEveryAxis(const WorldShape& a, const WorldShape& b, Vec3 before) {
  return BoxBox(a, b, before, b.centre - a.centre);
}

void WorldShape::MakeBox(const Mat4& m, Vec3 local, Vec3 size) {
  const Vec3 c = Vec3(m * Vec4(local, 1.0f));
  sphere = false;
  for (int j = 0; j < 3; ++j) centre[j] = c[j];
  for (int i = 0; i < 3; ++i) {
    const Vec3 column(m[i]);
    const float len = glm::length(column);
    for (int j = 0; j < 3; ++j) axis[i][j] = len > 1e-12f ? column[j] / len : i == j ? 1.0f : 0.0f;
    half[i] = 0.5f * std::abs(size[i]) * len;
  }
  radius = 0.0f;
}

void WorldShape::MakeSphere(const Mat4& m, Vec3 local, float localRadius) {
  const Vec3 c = Vec3(m * Vec4(local, 1.0f));
  sphere = true;
  for (int j = 0; j < 3; ++j) centre[j] = c[j];
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) axis[i][j] = i == j ? 1.0f : 0.0f;
    half[i] = 0.0f;
  }
  const float scale =
      std::max({glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))});
  radius = std::abs(localRadius) * scale;
}

Interval SweepOverlap(const WorldShape& a, const WorldShape& b, Vec3 before) {
  const Vec3 now = b.centre - a.centre;
  if (a.sphere && b.sphere) return SphereSphere(a.radius + b.radius, before, now);
  if (!a.sphere && !b.sphere) {
    if (InnerBallsOverlapThroughout(a, b, before, now) ||
        CentreDeepInsideWorldBox(a, b, before, now) ||
        CentreDeepInsideWorldBox(b, a, before, now)) {
      return {true, 0.0f, 1.0f};
    }
    const int ka = UprightAxis(a), kb = ka < 0 ? -1 : UprightAxis(b);
    if (kb >= 0) return UprightBoxBox(a, ka, b, kb, before, now);
    return BoxBox(a, b, before, now);
  }
  if (a.sphere) return BoxSphere(b, a.radius, -before, -now);
  return BoxSphere(a, b.radius, before, now);
}

float RayDistance(const Ray& ray, const WorldShape& shape) {
  const Vec3 o = ray.origin - shape.centre;
  if (shape.sphere) {
    const float b = glm::dot(o, ray.direction), c = glm::dot(o, o) - shape.radius * shape.radius;
    if (c <= 0.0f) return 0.0f;
    const float disc = b * b - c;
    if (disc < 0.0f) return -1.0f;
    const float t = -b - std::sqrt(disc);
    return t >= 0.0f ? t : -1.0f;
  }
  float lo = 0.0f, hi = 1e30f;
  for (int i = 0; i < 3; ++i) {
    // The slab |o_i + t d_i| <= half_i along each of the box's axes.
    if (!ClipSlab(glm::dot(o, shape.axis[i]), glm::dot(ray.direction, shape.axis[i]), shape.half[i],
                  lo, hi)) {
      return -1.0f;
    }
  }
  return lo;
}

}  // namespace engine::physics
