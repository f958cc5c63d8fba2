/*
 * Turns the object by an angle scaled with the frame time, so the pace does not depend on the
 * frame rate.
 */
#include "game/targets/SimpleRotator.h"

#include "engine/core/SceneObject.h"
#include "engine/time/Time.h"

namespace game {

void SimpleRotator::OnFrame() {
  engine::Vec3 axis = engine::SafeNormalize(RotateAbout);
  float degrees = Speed * time().frameSeconds;
  if (axis == engine::Vec3(0) || degrees == 0) return;
  engine::Transform& t = transform();
  // Multiplying on the right makes the axis a local one.
  t.SetLocalRotation(t.localRotation() * engine::AngleAxis(degrees, axis));
}

}  // namespace game
