#pragma once
// Helpers the gradient effects share (not part of their public face).
#include "engine/core/SceneObject.h"
#include "engine/ui/Color.h"
#include "engine/ui/MeshEffect.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiRect.h"

namespace game::gradient {

// The widget's own rect; false when there is none or it has no area (nothing to spread a
// gradient over, and the map into it would divide by zero).
inline bool WidgetRect(const engine::MeshEffect& effect, engine::Rect& rect) {
  engine::UiRect* rt = effect.object().Find<engine::UiRect>();
  if (!rt) return false;
  rect = rt->rect();
  return rect.width != 0.0f && rect.height != 0.0f;
}

// The vertex colour times g, written back in 8 bits.
inline void Tint(engine::UiVertex& v, engine::Color g) { v.color = v.color * g; }

// m_color2 at t = 0 to m_color1 at t = 1, t clamped.
inline engine::Color TwoColour(engine::Color color1, engine::Color color2, float t) {
  return engine::LerpUnclamped(color2, color1, engine::Clamp01(t));
}

}  // namespace game::gradient
