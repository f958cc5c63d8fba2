#include "engine/physics/Collider.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"

namespace engine {

void Collider::OnActivate() { scene().System<Physics>().Add(*this); }

void Collider::OnDeactivate() {
  if (Physics* p = scene().FindSystem<Physics>()) p->Remove(*this);
}

// A root's local placement is its world one: the trigger step asks every collider's shape
// every step, and the general way makes and caches a matrix to take apart again.
physics::WorldShape CollisionBox::ShapeInWorld() const {
  const Transform& t = transform();
  if (t.object().parent()) return physics::WorldShape::Box(t.LocalToWorldMatrix(), center, size);
  return physics::WorldShape::Box(t.localPosition(), t.localRotation(), t.localScale(), center,
                                  size);
}

physics::WorldShape CollisionBall::ShapeInWorld() const {
  const Transform& t = transform();
  if (t.object().parent()) {
    return physics::WorldShape::Sphere(t.LocalToWorldMatrix(), center, radius);
  }
  return physics::WorldShape::Sphere(t.localPosition(), t.localRotation(), t.localScale(), center,
                                     radius);
}

void RigidBody::OnActivate() { scene().System<Physics>().Add(*this); }

void RigidBody::OnDeactivate() {
  if (Physics* p = scene().FindSystem<Physics>()) p->Remove(*this);
}

}  // namespace engine
