#pragma once
// A bomb: never destroyed; the arrow touching it explodes and the level fails.
#include "game/targets/Enemy.h"

namespace game {

class Bomb : public engine::Cloneable<Bomb, Enemy> {
 public:
  void OnOverlapBegin(engine::Collider& other) override;
};

}  // namespace game
