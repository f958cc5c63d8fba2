#pragma once
// Two-colour gradients on a widget's vertices, along a direction given by an angle:
// m_color2 where the direction starts, m_color1 where it ends (angle 0: bottom to top).
// UIGradient spans the whole widget; UITextGradient gives every character quad the whole
// gradient. Both multiply the vertex colours.
#include "engine/ui/MeshEffect.h"

namespace game {

class UIGradient : public engine::Cloneable<UIGradient, engine::MeshEffect> {
 public:
  engine::Color m_color1 = engine::Color::White();
  engine::Color m_color2 = engine::Color::White();
  float m_angle = 0.0f;  // degrees
  // When false the angle is corrected for the widget's aspect ratio.
  bool m_ignoreRatio = true;

  void RewriteVertices(engine::UiVertexList& vertices) override;
};

class UITextGradient : public engine::Cloneable<UITextGradient, engine::MeshEffect> {
 public:
  engine::Color m_color1 = engine::Color::White();
  engine::Color m_color2 = engine::Color::White();
  float m_angle = 0.0f;  // degrees

  void RewriteVertices(engine::UiVertexList& vertices) override;
};

}  // namespace game
