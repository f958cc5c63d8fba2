#include "game/effects/ToolTip.h"

#include "engine/core/CloneMap.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiDrawable.h"

namespace game {

void ToolTip::OnFirstFrame() {
  // An interface object's drawn part is its widget; a world object's is its renderer.
  if (auto* r = object().Find<engine::Renderer>()) {
    r->SetEnabled(false);
  } else if (auto* g = object().Find<engine::UiDrawable>()) {
    g->SetEnabled(false);
  }
}

void ToolTip::OnFrame() {
  engine::SceneObject* target = moveObject.Get();
  if (!target) return;
  const engine::Input& input = scene().System<engine::Input>();
  target->transform.Translate({input.GetAxis("Mouse X"), input.GetAxis("Mouse Y"), 0.0f});
}

void ToolTip::RemapReferences(const engine::CloneMap& map) { map.Remap(moveObject); }

}  // namespace game
