#pragma once
// A body moved by its velocity: the trigger step adds velocity times the frame's scaled time to
// the world position before it sweeps, so the move is swept like any other. No gravity, no
// contact response: the game only needs bodies that are driven and detected.
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

class RigidBody : public Cloneable<RigidBody> {
 public:
  Vec3 velocity{0.0f};       // world units per second
  bool isKinematic = false;  // kinematic bodies are moved only by whoever sets the transform

  void OnActivate() override;
  void OnDeactivate() override;
};

}  // namespace engine
