/*
 * Shows or hides the object's mesh according to the stored colour-blind choice; without a MeshDraw
 * nothing happens.
 */
#include "game/targets/KindMark.h"

#include "engine/core/Scene.h"
#include "engine/render/MeshDraw.h"
#include "game/settings/PlayerSettings.h"

namespace game {

void KindMark::Apply() {
  if (auto* draw = object().Find<engine::MeshDraw>()) {
    draw->SetEnabled(settings::ColourBlindLook(scene()));
  }
}

}  // namespace game
