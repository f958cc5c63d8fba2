#pragma once
// The arithmetic shared by the interface gradients: directions from angles, the map from a
// widget's rect into gradient space, and colour and vertex blends.
#include <array>

#include "engine/math/Math.h"
#include "engine/ui/Color.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiVertex.h"

namespace game {

class UIGradientUtils {
 public:
  // A 2x3 affine map; see operator* for how it applies.
  struct Matrix2x3 {
    float m00 = 0, m01 = 0, m02 = 0, m10 = 0, m11 = 0, m12 = 0;
    Matrix2x3() = default;
    Matrix2x3(float m00_, float m01_, float m02_, float m10_, float m11_, float m12_)
        : m00(m00_), m01(m01_), m02(m02_), m10(m10_), m11(m11_), m12(m12_) {}
  };

  // The corners of a character quad in a text mesh's vertex order: top-left, top-right,
  // bottom-right, bottom-left, normalised to 0..1.
  static const std::array<engine::Vec2, 4> ms_verticesPositions;
  static const std::array<engine::Vec2, 4>& VerticePositions() { return ms_verticesPositions; }

  // (cos, sin) of `angle` degrees.
  static engine::Vec2 RotationDir(float angle);
  // `dir` with its x scaled by height / width, normalised: equal angles look equal on
  // widgets that are not square.
  static engine::Vec2 CompensateAspectRatio(const engine::Rect& rect, engine::Vec2 dir);
  // Maps a point of `rect` to its centred position turned by `dir`, shifted back by 0.5: the
  // second component is the gradient parameter, 0..1 across the rect along `dir`.
  static Matrix2x3 LocalPositionMatrix(const engine::Rect& rect, engine::Vec2 dir);
  // 0 when a equals b; not clamped.
  static float InverseLerp(float a, float b, float v);
  // Blends along x within each pair, then between the pairs along y; nothing clamped.
  static engine::Color Bilerp(engine::Color a1, engine::Color a2, engine::Color b1,
                              engine::Color b2, engine::Vec2 t);
  // Writes into `c` the blend of a and b for position, normal, colour, tangent (xyz; w = 0),
  // uv0 and uv1; c's uv2 and uv3 are kept. Not clamped, except that colour bytes saturate.
  static void Lerp(const engine::UiVertex& a, const engine::UiVertex& b, float t,
                   engine::UiVertex& c);
};

// (m00 x - m01 y + m02, m10 x + m11 y + m12): with LocalPositionMatrix this turns the point
// by the direction's angle.
engine::Vec2 operator*(const UIGradientUtils::Matrix2x3& m, engine::Vec2 v);

}  // namespace game
