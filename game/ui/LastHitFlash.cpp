/*
 * Watches the enemy group's child count from frame to frame and, when it goes from one to none
 * during a shot, moves the ring to where that target stood and restarts its age. The age alone
 * decides whether the ring is enabled, how large it is and how bright.
 */
#include "game/ui/LastHitFlash.h"

#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/MeshDraw.h"
#include "game/levels/PlayPlane.h"
#include "game/play/PlayState.h"
#include "game/play/Player.h"
#include "game/settings/PlayerSettings.h"

namespace game {

LastHitFlash* LastHitFlash::Find(engine::Scene& scene) {
  PlayState* gm = PlayState::instance(scene);
  engine::SceneObject* o = gm ? gm->object().FindChild("vfx_lastHit") : nullptr;
  return o ? o->Find<LastHitFlash>() : nullptr;
}

void LastHitFlash::OnCreate() { Pose(); }

void LastHitFlash::OnAfterFrame() {
  PlayState* gm = PlayState::instance(scene());
  engine::SceneObject* group = gm ? gm->group_enemy.Get() : nullptr;
  Arrow* arrow = gm && gm->player ? gm->player->arrow.Get() : nullptr;
  int count = group ? group->childCount() : 0;
  bool flying = arrow && (arrow->corutine_ShootingArrow || arrow->corutine_FinalShootArrow);
  // The group empties at the end of the frame of the last hit: the flash comes in the next.
  if (lastCount_ == 1 && count == 0 && flying && lastAt_) {
    age_ = 0.0f;
    // On the play plane, over the field and the target's own burst.
    transform().SetPosition(engine::Vec3(lastAt_->x, kPlayPlaneHeight, lastAt_->z));
  } else if (age_ < kSeconds) {
    age_ += time().frameSeconds;
  }
  lastCount_ = count;
  // Taken anew each frame while the target still exists, as its position can't be asked once it
  // has left the group.
  lastAt_.reset();
  if (count == 1) lastAt_ = group->GetChild(0)->transform.position();
  Pose();
}

void LastHitFlash::Pose() {
  auto* ring = ring_.On(object());
  if (!ring) return;
  ring->SetEnabled(flashing());
  if (!flashing()) return;
  // Halfway through, t is 0.5: the scale is 1 + 3 * 0.5 = 2.5 and the emission factor 2 * 0.5 *
  // 0.5 = 0.5, down from 2 at the start.
  float t = age_ / kSeconds;
  float grow = settings::ReduceMotion(scene()) ? 1.0f : kFromScale + (kToScale - kFromScale) * t;
  transform().SetLocalScale(engine::Vec3(grow, 1.0f, grow));
  if (ring->material) ring->material->SetEmissionColor(color * (2.0f * (1.0f - t) * (1.0f - t)));
}

}  // namespace game
