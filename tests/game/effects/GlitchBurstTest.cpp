/*
 * Checks that a burst enables the glitch effect on the same camera for a set stretch of real time
 * and then disables it, which also drops its material. A burst can be started by a direct Play or
 * by spawning a copy of an object that carries the marker component.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "game/effects/GlitchBurst.h"
#include "game/effects/GlitchCameraShader.h"

namespace game {
namespace {

constexpr float kDt = 1.0f / 60.0f;

TEST(GlitchBurstTest, SwitchesTheGlitchOnForItsDurationOfRealTime) {
  engine::Scene scene;
  engine::SceneObject* camera = scene.CreateObject("Main Camera");
  camera->Add<engine::Camera>();
  auto* glitch = camera->Add<GlitchCameraShader>();
  auto* burst = camera->Add<GlitchBurst>();
  burst->duration = 0.5f;
  EXPECT_FALSE(glitch->enabled());
  EXPECT_EQ(glitch->GetMaterial(), nullptr);

  scene.time().speed = 0.0f;  // the game is paused: the burst still ends
  burst->Play();
  EXPECT_TRUE(glitch->enabled());
  EXPECT_NE(glitch->GetMaterial(), nullptr);
  for (int i = 0; i < 20; ++i) scene.RunFrame(kDt);
  // Asked again a third of a second in: it runs its full length from then.
  burst->Play();
  // 25 frames are about 0.42 s after the second Play but 0.75 s after the first, so without the
  // restart the 0.5 s burst would be over. Ten more make 0.58 s and end it.
  for (int i = 0; i < 25; ++i) scene.RunFrame(kDt);
  EXPECT_TRUE(glitch->enabled());
  for (int i = 0; i < 10; ++i) scene.RunFrame(kDt);
  EXPECT_FALSE(glitch->enabled());
  EXPECT_FALSE(burst->playing());
  EXPECT_EQ(glitch->GetMaterial(), nullptr);
}

TEST(GlitchBurstTest, AnEffectWithTheMarkerStartsABurstWhenItsCopyIsMade) {
  engine::Scene scene;
  engine::SceneObject* camera = scene.CreateObject("Main Camera");
  camera->Add<engine::Camera>();
  auto* glitch = camera->Add<GlitchCameraShader>();
  camera->Add<GlitchBurst>();
  engine::SceneObject* vfx = scene.CreateTemplate("vfx");
  vfx->Add<GlitchBurstOnSpawn>();
  scene.RunFrame(kDt);
  EXPECT_FALSE(glitch->enabled());  // the template itself never runs
  // No frame runs between the copy and the check, so the burst has to start during Instantiate
  // itself.
  scene.Instantiate(*vfx);
  EXPECT_TRUE(glitch->enabled());
}

}  // namespace
}  // namespace game
