#pragma once
// One segment of an elastic chain: tilts against its own motion since the last step, then
// springs back toward its resting local rotation, deeper segments faster. Driven by the
// ElasticEffect on the chain's root.
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace game {

class ElasticSegment : public engine::Cloneable<ElasticSegment> {
 public:
  int index = 0;                       // position in the root's hierarchy list (root = 0)
  engine::Vec3 earlierPosition{0.0f};  // world position after the previous step
  engine::Quat defaultRotation = engine::kIdentityRotation;  // the resting local rotation

  // Remembers `index`, the world position and the local rotation as they are now.
  void Initialization(int index);
  // One step with the effect's settings.
  void Movement(float elasticity, float slackness, bool bendFirstChildOnly, bool inverted);
};

}  // namespace game
