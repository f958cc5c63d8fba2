#pragma once
// Colliders: a box or a sphere in the object's local frame, placed in the world by its
// transform (rotation and non-uniform scale included; a parent's skew is not followed).
// An active, enabled collider takes part in the trigger step and in picking. Every pair with
// at least one trigger reports enter and leave to the components of both objects; there is
// no contact solving, so pairs of solid colliders report nothing.
#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/physics/internal/Shape.h"

namespace engine {

class Collider : public Component {
 public:
  Collider() = default;
  // A copy starts outside the trigger step, like any new collider.
  Collider(const Collider& other)
      : Component(other), center(other.center), isTrigger(other.isTrigger) {}

  Vec3 center{0.0f};  // in the object's local frame
  bool isTrigger = false;

  // The next trigger step takes the collider from where it stands, without sweeping from its
  // last place: for jumps that should meet nothing on the way.
  void Teleport() { teleported_ = true; }

  // The shape as it stands now in the world.
  virtual physics::WorldShape ShapeInWorld() const = 0;

  void OnActivate() override;
  void OnDeactivate() override;

 private:
  friend class Physics;
  long slot_ = -1;  // entry in the trigger step, while registered
  bool teleported_ = false;
};

class CollisionBox : public Cloneable<CollisionBox, Collider> {
 public:
  Vec3 size{1.0f};  // edge lengths in the object's local frame
  physics::WorldShape ShapeInWorld() const override;
};

class CollisionBall : public Cloneable<CollisionBall, Collider> {
 public:
  float radius = 0.5f;  // scaled by the largest of the object's world scales
  physics::WorldShape ShapeInWorld() const override;
};

}  // namespace engine
