#include "game/targets/Bomb.h"

namespace game {

void Bomb::OnTriggerEnter(engine::Collider& other) {
  if (IsArrow(other)) ExplodeArrow();
}

}  // namespace game
