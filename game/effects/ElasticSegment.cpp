#include "game/effects/ElasticSegment.h"

#include "engine/core/SceneObject.h"
#include "engine/time/Time.h"

namespace game {

void ElasticSegment::Initialization(int index_) {
  index = index_;
  earlierPosition = transform().position();
  defaultRotation = transform().localRotation();
}

void ElasticSegment::Movement(float elasticity, float slackness, bool bendFirstChildOnly,
                              bool inverted) {
  // The others keep their old position, so they react to all motion once the flag clears.
  if (bendFirstChildOnly && index > 1) return;
  engine::Transform& t = transform();
  // Where the segment stood a frame ago, seen from where it stands now, in its own axes (one
  // inverse for both points).
  const engine::Mat4 toLocal = t.WorldToLocalMatrix();
  const engine::Vec3 d = engine::Vec3(toLocal * engine::Vec4(earlierPosition, 1.0f)) -
                         engine::Vec3(toLocal * engine::Vec4(t.position(), 1.0f));
  engine::Vec3 bend = engine::Vec3(d.z, 0.0f, -d.x) * elasticity;
  if (inverted) bend = -bend;
  // Tilted (normalised, as a set rotation is), then back toward rest at 4 x index per second,
  // less the slackness: one change of placement.
  const engine::Quat tilted = glm::normalize(t.localRotation() * engine::EulerDegrees(bend));
  const float back = (1.0f - slackness) * (time().frameSeconds * (index * 0.1f * 40.0f));
  t.SetLocalRotation(engine::Nlerp(tilted, defaultRotation, back));
  earlierPosition = t.position();
}

}  // namespace game
