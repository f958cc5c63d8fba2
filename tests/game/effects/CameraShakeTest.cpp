#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Scene.h"
#include "game/effects/CameraCtl.h"
#include "game/effects/CameraShake.h"

namespace game {
namespace {

constexpr float kDt = 1.0f / 60.0f;
const engine::Vec3 kRest{10.0f, 10.0f, 20.0f};

struct Fixture {
  engine::Scene scene{7};
  engine::SceneObject* camera = scene.CreateObject("Main Camera");
  CameraShake* shake = camera->Add<CameraShake>();
  CameraCtl* ctl = camera->Add<CameraCtl>();
  engine::Vec3 pos() const { return camera->transform.localPosition(); }
  // Frames until the shake has ended; -1 when it is still running after `limit`.
  int FramesUntilDone(int limit = 100) {
    for (int i = 1; i <= limit; ++i) {
      scene.RunFrame(kDt);
      if (!shake->shakeCoroutine) return i;
    }
    return -1;
  }
};

TEST(CameraShakeTest, InstancesAreTheLastCreated) {
  Fixture f;
  EXPECT_EQ(CameraShake::instance(), f.shake);
  EXPECT_EQ(CameraCtl::instance(), f.ctl);
  f.scene.RunFrame(kDt);
  EXPECT_EQ(f.ctl->cameraShake.Get(), f.shake);
}

TEST(CameraShakeTest, DriftsSidewaysFromTheDisplacedPositionThenRestsAtTheFixedPoint) {
  Fixture f;
  f.camera->transform.SetLocalPosition({3.0f, 4.0f, 5.0f});
  // The step size is the duration, whatever the second argument says.
  f.shake->DoShake(0.1f, 50.0f);
  engine::Vec3 first = f.pos();
  EXPECT_LE(std::abs(first.x - 3.0f), 0.1f + 1e-6f);
  EXPECT_NE(first.x, 3.0f);
  EXPECT_EQ(first.y, 4.0f);
  EXPECT_EQ(first.z, 5.0f);

  // Each frame adds one more step to the last: the camera wanders, it is not re-centred.
  float previous = first.x;
  for (int i = 0; i < 4; ++i) {
    f.scene.RunFrame(kDt);
    EXPECT_LE(std::abs(f.pos().x - previous), 0.1f + 1e-6f);
    EXPECT_EQ(f.pos().y, 4.0f);
    previous = f.pos().x;
  }
  // The frame that ends the shake takes no step.
  int steps = 1 + 4 + (f.FramesUntilDone() - 1);
  // Six or seven steps in all at 60 frames a second.
  EXPECT_GE(steps, 6);
  EXPECT_LE(steps, 7);
  EXPECT_EQ(f.pos(), kRest);
}

TEST(CameraShakeTest, ZeroOrNegativeDurationRestsAtOnceWithoutAStep) {
  for (float duration : {0.0f, -1.0f}) {
    Fixture f;
    f.camera->transform.SetLocalPosition({1.0f, 2.0f, 3.0f});
    f.shake->DoShake(duration, 1.0f);
    EXPECT_EQ(f.pos(), kRest) << duration;
    EXPECT_FALSE(f.shake->shakeCoroutine);
  }
}

TEST(CameraShakeTest, ASecondShakeCutsTheFirstShortWithoutRestoring) {
  Fixture f;
  f.camera->transform.SetLocalPosition(kRest);
  f.shake->DoShake(0.1f, 0.1f);
  for (int i = 0; i < 3; ++i) f.scene.RunFrame(kDt);
  f.shake->DoShake(0.1f, 0.1f);
  // One continuous shake: still away from rest after the first one would have ended...
  EXPECT_NE(f.pos().x, kRest.x);
  int frames = f.FramesUntilDone();
  // ...ending the second duration after the second hit.
  EXPECT_GE(frames, 6);
  EXPECT_LE(frames, 7);
  EXPECT_EQ(f.pos(), kRest);
}

TEST(CameraShakeTest, CamShakeLastsAboutFifteenHundredths) {
  Fixture f;
  f.scene.RunFrame(kDt);
  f.ctl->CamShake();
  int frames = f.FramesUntilDone();
  EXPECT_GE(frames, 9);
  EXPECT_LE(frames, 10);
  EXPECT_EQ(f.pos(), kRest);
}

}  // namespace
}  // namespace game
