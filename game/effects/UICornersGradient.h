#pragma once
// Four-corner gradients: one colour per corner, blended bilinearly. UICornersGradient spans
// the whole widget (vertices outside its rect extrapolate); UITextCornersGradient gives every
// character quad the four colours. Both multiply the vertex colours.
#include "engine/ui/MeshEffect.h"

namespace game {

class UICornersGradient : public engine::Cloneable<UICornersGradient, engine::MeshEffect> {
 public:
  engine::Color m_topLeftColor = engine::Color::White();
  engine::Color m_topRightColor = engine::Color::White();
  engine::Color m_bottomRightColor = engine::Color::White();
  engine::Color m_bottomLeftColor = engine::Color::White();

  void RewriteVertices(engine::UiVertexList& vertices) override;
};

class UITextCornersGradient : public engine::Cloneable<UITextCornersGradient, engine::MeshEffect> {
 public:
  engine::Color m_topLeftColor = engine::Color::White();
  engine::Color m_topRightColor = engine::Color::White();
  engine::Color m_bottomRightColor = engine::Color::White();
  engine::Color m_bottomLeftColor = engine::Color::White();

  void RewriteVertices(engine::UiVertexList& vertices) override;
};

}  // namespace game
