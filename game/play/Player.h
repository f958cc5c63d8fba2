#pragma once
// The launcher: the object "player" under the game root. A press on it starts a path; its
// first child is the arrow.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/play/Arrow.h"

namespace game {

class Player : public engine::Cloneable<Player> {
 public:
  engine::Handle<Arrow> arrow;  // the Arrow of child 0, found at creation

  void Awake() override;
};

}  // namespace game
