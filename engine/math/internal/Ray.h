#pragma once
// A half line in world space: what a camera casts through a screen point and the physics
// tests against colliders.
#include "engine/math/Math.h"

namespace engine {

struct Ray {
  Vec3 origin;
  Vec3 direction;  // unit
};

}  // namespace engine
