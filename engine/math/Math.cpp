#include "engine/math/Math.h"

#include <algorithm>
#include <cmath>

namespace engine {

Quat FacingRotation(Vec3 forward, Vec3 up) {
  float len = glm::length(forward);
  if (len < 1e-6f) return kIdentityRotation;
  Vec3 f = forward / len;
  Vec3 right = glm::cross(up, f);
  if (glm::length(right) < 1e-6f) {
    // Looking along `up`: pick any perpendicular right so the rotation stays valid.
    right = glm::cross(std::abs(f.z) < 0.9f ? Vec3(0, 0, 1) : Vec3(1, 0, 0), f);
  }
  right = glm::normalize(right);
  Vec3 u = glm::cross(f, right);
  glm::mat3 m(right, u, f);  // columns: x, y, z axes
  return glm::normalize(glm::quat_cast(m));
}

Quat AngleAxis(float degrees, Vec3 axis) {
  return glm::angleAxis(degrees * kDeg2Rad, glm::normalize(axis));
}

Quat EulerDegrees(Vec3 d) {
  // z first, then x, then y: q = qy * qx * qz.
  return AngleAxis(d.y, {0, 1, 0}) * AngleAxis(d.x, {1, 0, 0}) * AngleAxis(d.z, {0, 0, 1});
}

namespace {
float Wrap360(float deg) {
  float w = std::fmod(deg, 360.0f);
  if (w < 0) w += 360.0f;
  // Adding 360 to a tiny negative such as -1e-6 rounds to exactly 360, which must become 0 to stay
  // in range.
  if (w >= 360.0f) w -= 360.0f;
  return w;
}
}  // namespace

Vec3 ToEulerDegrees(Quat q) {
  // Matrix of Ry * Rx * Rz; row 1 column 2 carries -sin(x).
  glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // glm is column-major: m[col][row].
  float sx = -m[2][1];
  // Rounding can push this just past 1, where asin returns NaN.
  sx = std::clamp(sx, -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  // With x near 90 or -90 the y and z turns share an axis, so only their combination can be
  // recovered: (90, 50, 20) comes back as about (90, 30, 0).
  if (std::abs(sx) < 0.99999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: fold everything into y.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  return {Wrap360(x * kRad2Deg), Wrap360(y * kRad2Deg), Wrap360(z * kRad2Deg)};
}

Quat Nlerp(Quat a, Quat b, float t) {
  t = Clamp01(t);
  // q and -q are the same rotation; a negative dot means the blend would take the long way round.
  if (glm::dot(a, b) < 0.0f) b = -b;
  Quat r(a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t,
         a.z + (b.z - a.z) * t);
  return glm::normalize(r);
}

int RoundHalfToEven(float value) {
  return static_cast<int>(std::nearbyint(static_cast<double>(value)));
}

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
float InverseLerp(float a, float b, float value) {
  if (a == b) return 0.0f;
  return Clamp01((value - a) / (b - a));
}
Vec3 Slerp(Vec3 a, Vec3 b, float t) {
  t = Clamp01(t);
  float la = glm::length(a);
  float lb = glm::length(b);
  if (la < 1e-6f || lb < 1e-6f) return a + (b - a) * t;
  Vec3 da = a / la;
  Vec3 db = b / lb;
  float cosAngle = glm::clamp(glm::dot(da, db), -1.0f, 1.0f);
  float angle = std::acos(cosAngle);
  Vec3 axis = glm::cross(da, db);
  if (glm::length(axis) < 1e-6f) {
    if (cosAngle > 0) return da * (la + (lb - la) * t);
    // Opposite: any axis perpendicular to a will do.
    axis = glm::cross(da, std::abs(da.x) < 0.9f ? Vec3(1, 0, 0) : Vec3(0, 1, 0));
  }
  Vec3 dir = glm::angleAxis(angle * t, glm::normalize(axis)) * da;
  return dir * (la + (lb - la) * t);
}

Vec3 SafeNormalize(Vec3 v) {
  float len = glm::length(v);
  return len > 1e-5f ? v / len : Vec3(0.0f);
}

}  // namespace engine
