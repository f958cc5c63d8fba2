/*
 * Counts the arrow's passes in hp: the exit handler acts only at 2 and lowers it to 1, the entry
 * handler only at 1. So the first entry does nothing, the first exit reduces the target and the
 * second entry destroys it.
 */
#include "game/targets/Fat.h"

#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshDraw.h"
#include "game/audio/SoundManager.h"
#include "game/play/PlayState.h"

namespace game {

void Fat::OnOverlapBegin(engine::Collider& other) {
  if (!IsArrow(other) || hp != 1) return;
  DestroyBlock();
  SoundManager::PlaySound("explosion_1");
}

engine::SceneObject* Fat::EffectGroup() const {
  // The level builder's effect group, the same object whether the target stands in its
  // group or hangs under another target.
  PlayState* gm = PlayState::instance(scene());
  return gm ? gm->group_effect.Get() : nullptr;
}

void Fat::OnOverlapEnd(engine::Collider& other) {
  if (!IsArrow(other) || hp != 2) return;
  hp = 1;
  Shake();
  if (cube) {
    if (auto* body = cube->Find<engine::MeshDraw>()) body->SetMaterial(MGGlowCubeSel);
    cube->transform.SetLocalScale(engine::Vec3(1.0f));
  }
  const engine::Vec3 here = transform().position();
  if (vfx_reduce) {
    scene().Instantiate(*vfx_reduce, here, engine::kIdentityRotation, EffectGroup());
  }
  if (idleEf) scene().Destroy(idleEf.Get());
  // Cleared even when no blue effect is authored, so the handle doesn't keep naming the effect
  // just destroyed.
  idleEf.Reset();
  if (blueIdleEffect && effects) {
    idleEf.Reset(
        scene().Instantiate(*blueIdleEffect, here, engine::kIdentityRotation, effects.Get()));
  }
  SoundManager::PlaySound("explosion_2");
}

}  // namespace game
