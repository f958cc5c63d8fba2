/*
 * Compares the enemy group's child count with that of the frame before and vibrates when it fell
 * while either of the arrow's two shooting routines runs.
 */
#include "game/ui/HitBuzz.h"

#include "engine/core/Scene.h"
#include "engine/platform/Vibration.h"
#include "game/play/PlayState.h"
#include "game/play/Player.h"
#include "game/settings/PlayerSettings.h"

namespace game {

void HitBuzz::Buzz(engine::Scene& scene, int milliseconds) {
  if (settings::Vibration(scene) && engine::vibration::Available()) {
    engine::vibration::Buzz(milliseconds);
  }
}

void HitBuzz::OnAfterFrame() {
  PlayState* gm = PlayState::instance(scene());
  engine::SceneObject* group = gm ? gm->group_enemy.Get() : nullptr;
  Arrow* arrow = gm && gm->player ? gm->player->arrow.Get() : nullptr;
  int count = group ? group->childCount() : 0;
  bool flying = arrow && (arrow->corutine_ShootingArrow || arrow->corutine_FinalShootArrow);
  if (flying && count < lastCount_) Buzz(scene(), kHitMilliseconds);
  // Kept up between shots too, so a group emptied or refilled then isn't taken for a hit on the
  // next flight.
  lastCount_ = count;
}

}  // namespace game
