/*
 * Passes the exit of a collider tagged "Player" on to the play state's arrow; without a play
 * state, player or arrow nothing happens.
 */
#include "game/play/ArrowBoundary.h"

#include "engine/physics/Collider.h"
#include "game/play/PlayState.h"
#include "game/play/Player.h"

namespace game {

void ArrowBoundary::OnOverlapEnd(engine::Collider& other) {
  if (other.object().tag != "Player") return;
  PlayState* gm = PlayState::instance(scene());
  if (gm && gm->player && gm->player->arrow) gm->player->arrow->OutArrow();
}

}  // namespace game
