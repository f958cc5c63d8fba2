/*
 * Supplies the arithmetic of the gradient effects: an angle becomes a direction, the direction and
 * a rect become an affine map, and the mapped point drives the colour blends. The functions keep
 * no state; the one shared datum is the constant corner table.
 */
#include "game/effects/UIGradientUtils.h"

#include <cmath>

namespace game {

using engine::Color;
using engine::Vec2;

const std::array<Vec2, 4> UIGradientUtils::ms_verticesPositions = {Vec2(0, 1), Vec2(1, 1),
                                                                   Vec2(1, 0), Vec2(0, 0)};

Vec2 UIGradientUtils::RotationDir(float angle) {
  const float r = angle * 0.017453292f;
  return {std::cos(r), std::sin(r)};
}

Vec2 UIGradientUtils::CompensateAspectRatio(const engine::Rect& rect, Vec2 dir) {
  // On a 200 by 100 rect a 45 degree direction (0.707, 0.707) becomes (0.354, 0.707), then (0.447,
  // 0.894) at unit length.
  return glm::normalize(Vec2(dir.x * rect.height / rect.width, dir.y));
}

UIGradientUtils::Matrix2x3 UIGradientUtils::LocalPositionMatrix(const engine::Rect& rect,
                                                                Vec2 dir) {
  const float dx = dir.x, dy = dir.y, w = rect.width, h = rect.height;
  // The rect's minimum corner in its own size, shifted to the centre.
  const float cx = rect.x / w + 0.5f, cy = rect.y / h + 0.5f;
  // m01 is stored positive because operator* subtracts it, hence the plus before dy * cy. With x =
  // -50, w = 100 and direction (1, 0), cx is 0 and m02 is 0.5, so the left edge maps to 0.
  const float m00 = dx / w, m01 = dy / h, m02 = 0.5f - dx * cx + dy * cy;
  const float m10 = dy / w, m11 = dx / h, m12 = 0.5f - dy * cx - dx * cy;
  return {m00, m01, m02, m10, m11, m12};
}

float UIGradientUtils::InverseLerp(float a, float b, float v) {
  return a != b ? (v - a) / (b - a) : 0.0f;
}

Color UIGradientUtils::Bilerp(Color a1, Color a2, Color b1, Color b2, Vec2 t) {
  const Color a = engine::LerpUnclamped(a1, a2, t.x);
  const Color b = engine::LerpUnclamped(b1, b2, t.x);
  return engine::LerpUnclamped(a, b, t.y);
}

namespace {

// A byte channel blended without clamping the factor; the result saturates to 0..255 rather
// than wrapping round.
uint8_t LerpByte(uint8_t a, uint8_t b, float t) {
  float v = a + (static_cast<float>(b) - a) * t;
  v = v < 0.0f ? 0.0f : (v > 255.0f ? 255.0f : v);
  // The cast drops the fraction: 10 to 13 at 0.5 is 11.5 and gives 11.
  return static_cast<uint8_t>(v);
}

}  // namespace

void UIGradientUtils::Lerp(const engine::UiVertex& a, const engine::UiVertex& b, float t,
                           engine::UiVertex& c) {
  c.position = a.position + (b.position - a.position) * t;
  c.normal = a.normal + (b.normal - a.normal) * t;
  c.color = {LerpByte(a.color.r, b.color.r, t), LerpByte(a.color.g, b.color.g, t),
             LerpByte(a.color.b, b.color.b, t), LerpByte(a.color.a, b.color.a, t)};
  const engine::Vec3 ta(a.tangent), tb(b.tangent);
  c.tangent = engine::Vec4(ta + (tb - ta) * t, 0.0f);
  c.uv0 = a.uv0 + (b.uv0 - a.uv0) * t;
  c.uv1 = a.uv1 + (b.uv1 - a.uv1) * t;
}

Vec2 operator*(const UIGradientUtils::Matrix2x3& m, Vec2 v) {
  return {m.m00 * v.x - m.m01 * v.y + m.m02, m.m10 * v.x + m.m11 * v.y + m.m12};
}

}  // namespace game
