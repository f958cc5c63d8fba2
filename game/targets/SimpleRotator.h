#pragma once
// Turns its object steadily about an axis of its own, `Speed` degrees a second.
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace game {

class SimpleRotator : public engine::Cloneable<SimpleRotator> {
 public:
  float Speed = 4;
  engine::Vec3 RotateAbout{0, 1, 0};  // in the object's local space; normalised at each use

  void OnFrame() override;
};

}  // namespace game
