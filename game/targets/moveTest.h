#pragma once
// Drives its object's rigid body toward a target point that jumps to a new random place on the
// field every 0.05 to 0.3 seconds, so the body wanders restlessly.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Math.h"
#include "engine/physics/RigidBody.h"

namespace game {

class moveTest : public engine::Cloneable<moveTest> {
 public:
  engine::Vec3 targetPos{0, 0, 0};
  float timer = 0;
  float changeTime = 0.3f;
  engine::Handle<engine::RigidBody> body;

  void OnFirstFrame() override;
  void OnFrame() override;
};

}  // namespace game
