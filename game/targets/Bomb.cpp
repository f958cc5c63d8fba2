/*
 * Answers the arrow's touch with the explosion shared through Enemy.
 */
#include "game/targets/Bomb.h"

namespace game {

void Bomb::OnOverlapBegin(engine::Collider& other) {
  if (IsArrow(other)) ExplodeArrow();
}

}  // namespace game
