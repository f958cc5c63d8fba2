#include "game/play/ArrowBoundary.h"

#include "engine/physics/Collider.h"
#include "game/flow/GameManager.h"
#include "game/play/Player.h"

namespace game {

void ArrowBoundary::OnOverlapEnd(engine::Collider& other) {
  if (other.object().tag != "Player") return;
  GameManager* gm = GameManager::instance();
  if (gm && gm->player && gm->player->arrow) gm->player->arrow->OutArrow();
}

}  // namespace game
