/*
 * Steers the body through its velocity instead of moving the transform, and draws a new target and
 * waiting time whenever the timer passes changeTime.
 */
#include "game/targets/moveTest.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace game {

void moveTest::OnFirstFrame() { body = object().Find<engine::RigidBody>(); }

void moveTest::OnFrame() {
  float dt = time().frameSeconds;
  engine::Vec3 position = transform().position();
  // The share is capped at 1, so a frame longer than half a second does not overshoot the target.
  engine::Vec3 p = engine::Slerp(position, targetPos, std::min(2 * dt, 1.0f));
  if (engine::RigidBody* b = body.Get()) b->velocity = (p - position) * 100.0f;
  timer += dt;
  if (timer > changeTime) {
    timer = 0;
    engine::Random& random = scene().random();
    float x = random.Range(0.0f, 20.0f);
    float z = random.Range(0.0f, 40.0f);
    targetPos = {x, 0, z};
    changeTime = random.Range(0.05f, 0.3f);
  }
}

}  // namespace game
