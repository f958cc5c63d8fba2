#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "game/targets/RotateEnemy.h"
#include "game/targets/SimpleRotator.h"

namespace game {
namespace {

constexpr float kDt = 1.0f / 60.0f;

float Heading(const engine::SceneObject& o) {
  return engine::ToEulerDegrees(o.transform.rotation()).y;
}

TEST(RotateEnemyTest, TurnsOneDegreeAFrameWhileSwitchedOn) {
  engine::Scene scene;
  engine::SceneObject* target = scene.CreateObject("target");
  auto* rotate = target->AddComponent<RotateEnemy>();
  for (int i = 0; i < 10; ++i) scene.RunFrame(kDt);
  // The first step comes with Start, in the first frame.
  EXPECT_NEAR(Heading(*target), 10, 1e-3);

  rotate->isRotateAble = false;
  for (int i = 0; i < 10; ++i) scene.RunFrame(kDt);
  EXPECT_NEAR(Heading(*target), 10, 1e-3);

  rotate->isRotateAble = true;
  for (int i = 0; i < 5; ++i) scene.RunFrame(kDt);
  EXPECT_NEAR(Heading(*target), 15, 1e-3);
  // Only about its own up axis.
  EXPECT_NEAR(target->transform.up().y, 1, 1e-5);
}

TEST(RotateEnemyTest, AtHighFrameRatesStepsEveryHundredthOfASecond) {
  engine::Scene scene;
  engine::SceneObject* target = scene.CreateObject("target");
  target->AddComponent<RotateEnemy>();
  for (int i = 0; i < 250; ++i) scene.RunFrame(1.0f / 250.0f);
  // A wait ends at the first frame after 0.01 s, here the third: steps in frames 1, 4, ... 250.
  EXPECT_NEAR(Heading(*target), 84, 1e-2);
}

TEST(RotateEnemyTest, AnUnturnedTargetUnderATurningBodyMovesOnlyWithIt) {
  engine::Scene scene;
  engine::SceneObject* body = scene.CreateObject("body");
  body->AddComponent<RotateEnemy>();
  engine::SceneObject* rider = scene.CreateObject("rider", body);
  rider->transform.SetLocalPosition({2, 0, 0});
  rider->AddComponent<RotateEnemy>()->isRotateAble = false;
  for (int i = 0; i < 90; ++i) scene.RunFrame(kDt);
  EXPECT_NEAR(Heading(*body), 90, 1e-2);
  EXPECT_EQ(rider->transform.localRotation(), engine::kIdentityRotation);
  // Left-handed: a quarter turn about up takes +x to -z.
  EXPECT_NEAR(rider->transform.position().x, 0, 1e-3);
  EXPECT_NEAR(rider->transform.position().z, -2, 1e-3);
}

TEST(SimpleRotatorTest, TurnsSpeedDegreesASecondAboutItsNormalisedAxis) {
  engine::Scene scene;
  engine::SceneObject* o = scene.CreateObject("spinner");
  auto* spin = o->AddComponent<SimpleRotator>();
  spin->RotateAbout = {0, 5, 0};
  for (int i = 0; i < 60; ++i) scene.RunFrame(kDt);
  EXPECT_NEAR(Heading(*o), 4, 1e-3);

  // The axis is the object's own: tilted, it turns about its tilted up.
  engine::SceneObject* tilted = scene.CreateObject("tilted");
  tilted->transform.SetLocalEulerAngles({0, 0, 90});
  engine::Vec3 up = tilted->transform.up();
  tilted->AddComponent<SimpleRotator>()->Speed = 90;
  for (int i = 0; i < 60; ++i) scene.RunFrame(kDt);
  EXPECT_NEAR(glm::dot(tilted->transform.up(), up), 1, 1e-4);
  EXPECT_NEAR(glm::dot(tilted->transform.right(), up), 0, 1e-4);
}

TEST(SimpleRotatorTest, ZeroFrameDurationOrZeroAxisDoesNotTurn) {
  engine::Scene scene;
  engine::SceneObject* o = scene.CreateObject("spinner");
  o->AddComponent<SimpleRotator>();
  engine::SceneObject* still = scene.CreateObject("still");
  still->AddComponent<SimpleRotator>()->RotateAbout = {0, 0, 0};
  for (int i = 0; i < 10; ++i) scene.RunFrame(0);
  EXPECT_EQ(o->transform.rotation(), engine::kIdentityRotation);
  scene.RunFrame(kDt);
  EXPECT_NE(o->transform.rotation(), engine::kIdentityRotation);
  EXPECT_EQ(still->transform.rotation(), engine::kIdentityRotation);
}

}  // namespace
}  // namespace game
