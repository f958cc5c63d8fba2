/*
 * Steps small scenes with fixed frame durations and checks how three motion components turn or
 * push their objects. The expected numbers come from counting steps or summing durations, so
 * changing a frame length or a loop count changes the result to expect. Turning is read back as a
 * heading or as direction vectors, and wandering as the body's velocity and the times between
 * target changes.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/physics/RigidBody.h"
#include "game/targets/RotateEnemy.h"
#include "game/targets/SimpleRotator.h"
#include "game/targets/moveTest.h"

namespace game {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// Yaw of the world rotation in degrees. The tests stay at or below 90, so no expectation has to
// allow for wrap-around.
float Heading(const engine::SceneObject& o) {
  return engine::ToEulerDegrees(o.transform.rotation()).y;
}

TEST(RotateEnemyTest, TurnsOneDegreeAFrameWhileSwitchedOn) {
  engine::Scene scene;
  engine::SceneObject* target = scene.CreateObject("target");
  auto* rotate = target->Add<RotateEnemy>();
  // A frame of about 0.0167 s outlasts the 0.01 s wait, so each frame makes one step and ten
  // frames give 10 degrees.
  for (int i = 0; i < 10; ++i) scene.RunFrame(kDt);
  // The first step comes with Start, in the first frame.
  EXPECT_NEAR(Heading(*target), 10, 1e-3);

  rotate->isRotateAble = false;
  for (int i = 0; i < 10; ++i) scene.RunFrame(kDt);
  EXPECT_NEAR(Heading(*target), 10, 1e-3);

  // Switching off only pauses the turning: five more frames add five degrees to the 10 held, with
  // no catching up.
  rotate->isRotateAble = true;
  for (int i = 0; i < 5; ++i) scene.RunFrame(kDt);
  EXPECT_NEAR(Heading(*target), 15, 1e-3);
  // Only about its own up axis.
  EXPECT_NEAR(target->transform.up().y, 1, 1e-5);
}

TEST(RotateEnemyTest, AtHighFrameRatesStepsEveryHundredthOfASecond) {
  engine::Scene scene;
  engine::SceneObject* target = scene.CreateObject("target");
  target->Add<RotateEnemy>();
  for (int i = 0; i < 250; ++i) scene.RunFrame(1.0f / 250.0f);
  // A wait ends at the first frame after 0.01 s, here the third: steps in frames 1, 4, ... 250.
  EXPECT_NEAR(Heading(*target), 84, 1e-2);
}

TEST(RotateEnemyTest, AnUnturnedTargetUnderATurningBodyMovesOnlyWithIt) {
  engine::Scene scene;
  engine::SceneObject* body = scene.CreateObject("body");
  body->Add<RotateEnemy>();
  engine::SceneObject* rider = scene.CreateObject("rider", body);
  rider->transform.SetLocalPosition({2, 0, 0});
  rider->Add<RotateEnemy>()->isRotateAble = false;
  for (int i = 0; i < 90; ++i) scene.RunFrame(kDt);
  EXPECT_NEAR(Heading(*body), 90, 1e-2);
  // Exact comparison works because the switched-off component leaves the local rotation untouched;
  // the rider's movement comes from its parent alone.
  EXPECT_EQ(rider->transform.localRotation(), engine::kIdentityRotation);
  // Left-handed: a quarter turn about up takes +x to -z.
  EXPECT_NEAR(rider->transform.position().x, 0, 1e-3);
  EXPECT_NEAR(rider->transform.position().z, -2, 1e-3);
}

TEST(SimpleRotatorTest, TurnsSpeedDegreesASecondAboutItsNormalisedAxis) {
  engine::Scene scene;
  engine::SceneObject* o = scene.CreateObject("spinner");
  auto* spin = o->Add<SimpleRotator>();
  spin->RotateAbout = {0, 5, 0};
  for (int i = 0; i < 60; ++i) scene.RunFrame(kDt);
  // Sixty frames make one second, so this is the default Speed of 4. Without normalising, the axis
  // length of 5 would give 20.
  EXPECT_NEAR(Heading(*o), 4, 1e-3);

  // The axis is the object's own: tilted, it turns about its tilted up.
  engine::SceneObject* tilted = scene.CreateObject("tilted");
  tilted->transform.SetLocalEulerAngles({0, 0, 90});
  engine::Vec3 up = tilted->transform.up();
  tilted->Add<SimpleRotator>()->Speed = 90;
  for (int i = 0; i < 60; ++i) scene.RunFrame(kDt);
  // A quarter turn about the world's up would have swung this horizontal vector to a
  // perpendicular, giving 0 instead of 1.
  EXPECT_NEAR(glm::dot(tilted->transform.up(), up), 1, 1e-4);
  EXPECT_NEAR(glm::dot(tilted->transform.right(), up), 0, 1e-4);
}

TEST(SimpleRotatorTest, ZeroFrameDurationOrZeroAxisDoesNotTurn) {
  engine::Scene scene;
  engine::SceneObject* o = scene.CreateObject("spinner");
  o->Add<SimpleRotator>();
  engine::SceneObject* still = scene.CreateObject("still");
  still->Add<SimpleRotator>()->RotateAbout = {0, 0, 0};
  for (int i = 0; i < 10; ++i) scene.RunFrame(0);
  EXPECT_EQ(o->transform.rotation(), engine::kIdentityRotation);
  scene.RunFrame(kDt);
  EXPECT_NE(o->transform.rotation(), engine::kIdentityRotation);
  // Checked after a frame with real duration, so it is the zero axis that keeps it still.
  // Normalising a zero vector would give NaN, which fails this equality.
  EXPECT_EQ(still->transform.rotation(), engine::kIdentityRotation);
}

TEST(moveTestTest, PullsTowardTheOriginUntilTheFirstChangeThenWanders) {
  engine::Scene scene(7);
  engine::SceneObject* o = scene.CreateObject("wanderer");
  o->transform.SetPosition({10, 0, 20});
  auto* body = o->Add<engine::RigidBody>();
  auto* wander = o->Add<moveTest>();
  scene.RunFrame(kDt);
  EXPECT_EQ(wander->body.Get(), body);
  // Toward the zero target: a straight blend by 2 dt, a hundred times over.
  engine::Vec3 v = body->velocity;
  // The offset to the origin is -10, so -10 * 2 / 60 * 100 is about -33.3; z starts twice as far
  // away and gets -66.7.
  EXPECT_NEAR(v.x, -10 * 2 * kDt * 100, 1e-3);
  EXPECT_NEAR(v.z, -20 * 2 * kDt * 100, 1e-3);

  double lastChange = 0;
  engine::Vec3 target = wander->targetPos;
  std::vector<double> holds;
  while (holds.size() < 30) {
    scene.RunFrame(kDt);
    if (wander->targetPos != target) {
      // `lastChange` starts at 0, so the first hold also includes the frame run before the loop.
      holds.push_back(scene.time().time - lastChange);
      lastChange = scene.time().time;
      target = wander->targetPos;
      EXPECT_GE(target.x, 0);
      EXPECT_LE(target.x, 20);
      EXPECT_EQ(target.y, 0);
      EXPECT_GE(target.z, 0);
      EXPECT_LE(target.z, 40);
    }
  }
  // The first target (the origin) holds for more than 0.3 s, within a frame.
  EXPECT_GT(holds[0], 0.3);
  EXPECT_LE(holds[0], 0.3 + kDt + 1e-6);
  for (size_t i = 1; i < holds.size(); ++i) {
    EXPECT_GT(holds[i], 0.05);
    // A change shows only at a frame boundary, so a hold may overrun 0.3 s by one frame, to about
    // 0.317 s; 1e-6 absorbs rounding.
    EXPECT_LE(holds[i], 0.3 + kDt + 1e-6);
  }
}

}  // namespace
}  // namespace game
