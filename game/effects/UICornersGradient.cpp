/*
 * Both effects work out a pair of blend factors for a vertex and tint it with the bilinear mix of
 * the four corner colours. The widget version derives the pair from the vertex's position, the
 * text version from its index alone.
 */
#include "game/effects/UICornersGradient.h"

#include "game/effects/GradientMesh.h"
#include "game/effects/UIGradientUtils.h"

namespace game {

using Utils = UIGradientUtils;

void UICornersGradient::RewriteVertices(engine::UiVertexList& vertices) {
  engine::Rect rect;
  if (!gradient::WidgetRect(*this, rect)) return;
  const Utils::Matrix2x3 m = Utils::LocalPositionMatrix(rect, {1.0f, 0.0f});
  for (engine::UiVertex& v : vertices) {
    const engine::Vec2 st = m * engine::Vec2(v.position.x, v.position.y);
    gradient::Tint(v, Utils::Bilerp(m_bottomLeftColor, m_bottomRightColor, m_topLeftColor,
                                    m_topRightColor, st));
  }
}

void UITextCornersGradient::RewriteVertices(engine::UiVertexList& vertices) {
  engine::Color corner[4];
  for (int i = 0; i < 4; ++i) {
    corner[i] = Utils::Bilerp(m_bottomLeftColor, m_bottomRightColor, m_topLeftColor,
                              m_topRightColor, Utils::VerticePositions()[i]);
  }
  // The remainder picks the corner, so the list must hold whole quads in VerticePositions order.
  for (size_t i = 0; i < vertices.size(); ++i) gradient::Tint(vertices[i], corner[i % 4]);
}

}  // namespace game
