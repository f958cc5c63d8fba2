#pragma once
// Inside the physics module: a box's or a ball's shape in the world from its object's
// placement. A root's local placement is its world one, so it takes the shape from that, with
// no world matrix to make and take apart again. The colliders answer ShapeInWorld with these,
// and the trigger step makes its shapes in place with them, inlined.
#include "engine/core/SceneObject.h"
#include "engine/physics/internal/Shape.h"

namespace engine::physics {

// Both make the shape in `out`.
inline void PlaceBox(const SceneObject& object, const Vec3& centre, const Vec3& size,
                     WorldShape& out) {
  const Transform& t = object.transform;
  if (object.parent()) {
    out.MakeBox(t.LocalToWorldMatrix(), centre, size);
  } else {
    out.MakeBox(t.localPosition(), t.localRotation(), t.localScale(), centre, size);
  }
}

inline void PlaceBall(const SceneObject& object, const Vec3& centre, float radius,
                      WorldShape& out) {
  const Transform& t = object.transform;
  if (object.parent()) {
    out.MakeSphere(t.LocalToWorldMatrix(), centre, radius);
  } else {
    out.MakeSphere(t.localPosition(), t.localRotation(), t.localScale(), centre, radius);
  }
}

}  // namespace engine::physics
