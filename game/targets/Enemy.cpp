/*
 * Carries a plain target from set-up to destruction: creation finds its child objects, the first
 * frame starts the idle effect, and the arrow's touch removes the target. The shake and arrow
 * explosion helpers also serve the derived kinds. A hit on a moon is passed on to the Mars that
 * carries it.
 */
#include "game/targets/Enemy.h"

#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleEmitter.h"
#include "game/audio/SoundManager.h"
#include "game/effects/CameraShake.h"
#include "game/play/PlayState.h"
#include "game/play/Player.h"
#include "game/targets/Mars.h"

namespace game {

namespace {
constexpr float kHitShake = 0.1f;
}

bool Enemy::IsArrow(const engine::Collider& other) { return other.object().tag == "Player"; }

void Enemy::Shake() {
  if (CameraShake* shake = CameraShake::instance()) shake->DoShake(kHitShake, kHitShake);
}

void Enemy::ExplodeArrow() {
  Shake();
  PlayState* gm = PlayState::instance();
  if (gm && gm->player && gm->player->arrow) gm->player->arrow->ExplosionArrow();
  SoundManager::PlaySound("explosion_arrow");
}

void Enemy::OnCreate() {
  cube.Reset(object().GetChild(0));
  effects.Reset(object().FindChild("Effects"));
  // Looked up beneath `effects`, which must therefore be set first; without that child, idleEf
  // stays empty.
  idleEf.Reset(effects ? effects->FindChild("idleEf") : nullptr);
}

void Enemy::OnFirstFrame() {
  engine::ParticleEmitter* idle = idleEf ? idleEf->Find<engine::ParticleEmitter>() : nullptr;
  if (idle) idle->Restart(false);
}

void Enemy::DestroyBlock() {
  if (cube) cube->SetActive(false);
  if (idleEf) idleEf->SetActive(false);
  PlayState* gm = PlayState::instance(scene());
  if (FXdestroy && gm && gm->group_effect) {
    scene().Instantiate(*FXdestroy, transform().position(), engine::kIdentityRotation,
                        gm->group_effect.Get());
  }
  scene().Destroy(&object());
  Shake();
}

void Enemy::OnOverlapBegin(engine::Collider& other) {
  if (!IsArrow(other)) return;
  // Must come before DestroyMars: it marks this moon as destroying, so the count of standing moons
  // leaves it out.
  DestroyBlock();
  SoundManager::PlaySound("explosion_1");
  engine::SceneObject* parent = object().parent();
  if (parent && parent->name() == "marsCube" && parent->parent()) {
    if (Mars* mars = parent->parent()->Find<Mars>()) mars->DestroyMars();
  }
}

}  // namespace game
