#pragma once
// A Mars target: its body explodes the arrow like a bomb, and it carries plain targets (moons)
// under its child "marsCube". It counts as one target until its last moon is hit; then it
// moves to the bomb group.
#include "game/targets/Enemy.h"

namespace game {

class Mars : public engine::Cloneable<Mars, Enemy> {
 public:
  void OnOverlapBegin(engine::Collider& other) override;
  // Called by a moon that was hit: with no moon left standing, the Mars stops counting.
  void DestroyMars();
};

}  // namespace game
