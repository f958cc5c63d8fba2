#pragma once
// Turns a target on the spot about its own up axis, one step of `rotateDegree` about every
// frame. The level builder switches it with `isRotateAble` when it places a target.
#include "engine/core/Component.h"

namespace game {

class RotateEnemy : public engine::Cloneable<RotateEnemy> {
 public:
  float rotateDegree = 1;
  bool isRotateAble = true;

  void OnFirstFrame() override;

 private:
  engine::Routine Rotate();
};

}  // namespace game
