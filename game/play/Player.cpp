#include "game/play/Player.h"

#include "engine/core/SceneObject.h"

namespace game {

void Player::Awake() {
  engine::SceneObject* first = object().GetChild(0);
  arrow.Reset(first ? first->GetComponent<Arrow>() : nullptr);
}

}  // namespace game
