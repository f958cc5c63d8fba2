#include "game/targets/Bomb.h"

#include "game/audio/SoundManager.h"
#include "game/flow/GameManager.h"

namespace game {

void Bomb::OnTriggerEnter(engine::Collider& other) {
  if (!IsArrow(other)) return;
  Shake();
  GameManager* gm = GameManager::instance.Get();
  if (gm && gm->player && gm->player->arrow) gm->player->arrow->ExplosionArrow();
  SoundManager::PlaySound("explosion_arrow");
}

}  // namespace game
