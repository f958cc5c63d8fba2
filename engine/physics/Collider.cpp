/*
 * Registers colliders and rigid bodies with the scene's physics system while they are active, and
 * places box and ball shapes in the world on request.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/internal/Placement.h"

namespace engine {

void Collider::OnActivate() { scene().System<Physics>().Add(*this); }

void Collider::OnDeactivate() {
  // Without a physics system there is nothing to leave.
  if (Physics* p = scene().FindSystem<Physics>()) p->Remove(*this);
}

// Physics::MakeShape calls PlaceBox and PlaceBall itself, so a change to either shape here must be
// made there too.
physics::WorldShape CollisionBox::ShapeInWorld() const {
  physics::WorldShape s;
  physics::PlaceBox(object(), center, size, s);
  return s;
}

physics::WorldShape CollisionBall::ShapeInWorld() const {
  physics::WorldShape s;
  physics::PlaceBall(object(), center, radius, s);
  return s;
}

void RigidBody::OnActivate() { scene().System<Physics>().Add(*this); }

void RigidBody::OnDeactivate() {
  if (Physics* p = scene().FindSystem<Physics>()) p->Remove(*this);
}

}  // namespace engine
