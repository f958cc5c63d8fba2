/*
 * Both effects reduce a vertex to one number along the gradient direction, the y of the
 * transformed point, and tint it with the two colours mixed by that number. At angle 0 it runs up
 * the rect, at 90 degrees from left to right.
 */
#include "game/effects/UIGradient.h"

#include "game/effects/GradientMesh.h"
#include "game/effects/UIGradientUtils.h"

namespace game {

using Utils = UIGradientUtils;

void UIGradient::RewriteVertices(engine::UiVertexList& vertices) {
  engine::Rect rect;
  if (!gradient::WidgetRect(*this, rect)) return;
  engine::Vec2 dir = Utils::RotationDir(m_angle);
  if (!m_ignoreRatio) dir = Utils::CompensateAspectRatio(rect, dir);
  const Utils::Matrix2x3 m = Utils::LocalPositionMatrix(rect, dir);
  for (engine::UiVertex& v : vertices) {
    const float t = (m * engine::Vec2(v.position.x, v.position.y)).y;
    gradient::Tint(v, gradient::TwoColour(m_color1, m_color2, t));
  }
}

void UITextGradient::RewriteVertices(engine::UiVertexList& vertices) {
  // The unit rect stands for a quad. At 45 degrees its corners give about -0.21 and 1.21, outside
  // 0..1.
  const Utils::Matrix2x3 m =
      Utils::LocalPositionMatrix({0.0f, 0.0f, 1.0f, 1.0f}, Utils::RotationDir(m_angle));
  // Each corner's colour is the same in every quad: four blends, then one multiply a vertex.
  engine::Color corner[4];
  for (int i = 0; i < 4; ++i) {
    corner[i] = gradient::TwoColour(m_color1, m_color2, (m * Utils::VerticePositions()[i]).y);
  }
  for (size_t i = 0; i < vertices.size(); ++i) gradient::Tint(vertices[i], corner[i % 4]);
}

}  // namespace game
