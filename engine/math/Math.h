#pragma once
// Vector and rotation types, plus the rotation helpers the engine's conventions need.
// Conventions: left-handed like the scene's authoring (x right, y up, z forward); a rotation's
// forward is its +z axis.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

inline const Vec3 kWorldUp{0.0f, 1.0f, 0.0f};
inline const Vec3 kForward{0.0f, 0.0f, 1.0f};
inline const Quat kIdentityRotation{1.0f, 0.0f, 0.0f, 0.0f};

// The rotation whose +z looks along `forward` and whose +y is as close to `up` as it can be.
// A zero forward gives the identity; a forward parallel to `up` keeps a valid roll.
Quat FacingRotation(Vec3 forward, Vec3 up = kWorldUp);

// Rotation from Euler angles in degrees, applied about z first, then x, then y.
Quat EulerDegrees(Vec3 degrees);
// Euler angles in degrees (each in [0, 360)) that give back `q` through EulerDegrees.
Vec3 ToEulerDegrees(Quat q);
// Rotation of `degrees` about `axis`.
Quat AngleAxis(float degrees, Vec3 axis);

// Normalised linear blend along the shorter arc; t is clamped to [0, 1].
Quat Nlerp(Quat a, Quat b, float t);

// Spherical blend of two vectors: the direction turns from a's toward b's by t of the angle
// between them, the length blends linearly; t is clamped to [0, 1]. Opposite directions turn
// about an axis perpendicular to a; a zero vector blends linearly.
Vec3 Slerp(Vec3 a, Vec3 b, float t);

// Round to the nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
int RoundHalfToEven(float value);

float Clamp01(float v);
float Lerp(float a, float b, float t);             // t clamped
float InverseLerp(float a, float b, float value);  // 0 when a == b
// Unit vector, or zero for a vector too short to have a direction.
Vec3 SafeNormalize(Vec3 v);

}  // namespace engine
