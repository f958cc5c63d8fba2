#pragma once
// A scene with one moving object and a clock stepped in whole 1/60 s frames.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Scene.h"
#include "engine/tween/MotionSystem.h"

namespace engine {

class TweenFixture : public ::testing::Test {
 protected:
  static constexpr float kDt = 1.0f / 60.0f;

  Scene scene;
  MotionSystem& tweens = scene.System<MotionSystem>();
  SceneObject* mover = scene.CreateObject("mover");

  // Runs frames until `seconds` of scene time have passed since the last call.
  void Run(float seconds) {
    const int frames = static_cast<int>(std::lround(seconds / kDt));
    for (int i = 0; i < frames; ++i) scene.RunFrame(kDt);
  }
  Vec3 At() const { return mover->transform.position(); }
};

inline void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace engine
