#pragma once
// The colour-blind look's mark on a target's body (the child "mark" of "cube"): drawn only
// while the look is chosen, so every kind differs by its mark as well as its colour. Targets
// are made on the field only after the start menu, where the look is chosen, so each copy
// reads the choice when it is made.
#include "engine/core/Component.h"

namespace game {

class KindMark : public engine::Cloneable<KindMark> {
 public:
  void OnCreate() override { Apply(); }
  void OnActivate() override { Apply(); }

 private:
  void Apply();
};

}  // namespace game
