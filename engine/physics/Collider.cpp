/*
 * Registers colliders and rigid bodies with the scene's Physics system on activation and removes
 * them on deactivation. The shape functions rebuild from the current transform on each call, so
 * Physics can detect movement by comparing results between steps.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"

namespace engine {

void Collider::OnActivate() { scene().System<Physics>().Add(*this); }

void Collider::OnDeactivate() {
  // Without a Physics system there is no registration to undo.
  if (Physics* p = scene().FindSystem<Physics>()) p->Remove(*this);
}

physics::WorldShape BoxCollider::ShapeInWorld() const {
  return physics::WorldShape::Box(transform().LocalToWorldMatrix(), center, size);
}

physics::WorldShape SphereCollider::ShapeInWorld() const {
  return physics::WorldShape::Sphere(transform().LocalToWorldMatrix(), center, radius);
}

void RigidBody::OnActivate() { scene().System<Physics>().Add(*this); }

void RigidBody::OnDeactivate() {
  if (Physics* p = scene().FindSystem<Physics>()) p->Remove(*this);
}

}  // namespace engine
