// The comfort settings: kept in the settings store of the data directory from one run to the
// next, and reduce motion stills the camera shake, the glitch bursts and the elastic tail.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/storage/Storage.h"
#include "game/effects/CameraShake.h"
#include "game/effects/ElasticEffect.h"
#include "game/effects/ElasticSegment.h"
#include "game/effects/GlitchBurst.h"
#include "game/play/PlayState.h"
#include "game/scene/GameScene.h"
#include "game/settings/PlayerSettings.h"

namespace game {
namespace {

using engine::Vec3;

constexpr float kDt = 1.0f / 60.0f;

TEST(PlayerSettingsTest, ChoicesOutliveTheRunInTheDataDirectory) {
  std::filesystem::path dir = std::filesystem::temp_directory_path() /
                              ("flightline-settings-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  {
    engine::Scene scene(1);
    scene.System<engine::Storage>().SetDirectory(dir);
    EXPECT_FALSE(settings::ReduceMotion(scene));
    EXPECT_FALSE(settings::ColourBlindLook(scene));
    EXPECT_FALSE(settings::FullScreen(scene));
    settings::SetReduceMotion(scene, true);
    settings::SetColourBlindLook(scene, true);
    settings::SetFullScreen(scene, true);
    EXPECT_TRUE(scene.application().fullScreenPending());
    EXPECT_TRUE(scene.application().fullScreenWanted());
    scene.RunFrame(kDt);  // written at the end of the frame
  }
  {
    engine::Scene again(1);
    again.System<engine::Storage>().SetDirectory(dir);
    EXPECT_TRUE(settings::ReduceMotion(again));
    EXPECT_TRUE(settings::ColourBlindLook(again));
    EXPECT_TRUE(settings::FullScreen(again));
  }
  std::filesystem::remove_all(dir);
}

TEST(PlayerSettingsTest, ReduceMotionStillsShakeGlitchAndWobbleAndLetsThemBackWhenOff) {
  engine::Scene scene(1);
  GameScene game = BuildGameScene(scene);
  scene.RunFrame(kDt);
  game.play->StartGame();  // the arrow, and its tail, stand at the launcher
  scene.RunFrame(kDt);
  CameraShake* shake = CameraShake::instance(scene);
  auto* burst = scene.FindComponent<GlitchBurst>();
  auto* tail = scene.FindComponent<ElasticEffect>();
  ASSERT_TRUE(shake && burst && tail);
  std::vector<ElasticSegment*> segments = tail->object().FindAllInChildren<ElasticSegment>(true);
  ASSERT_FALSE(segments.empty());

  // Shakes, bursts and swings the tail sideways; whether anything moved.
  auto moves = [&] {
    shake->DoShake(0.3f, 0.3f);
    burst->Play();
    bool glitched = burst->playing();
    bool shaken = false, wobbled = false;
    for (int i = 0; i < 10; ++i) {
      tail->transform().SetPosition(tail->transform().position() + Vec3(0.3f, 0, 0));
      scene.RunFrame(kDt);
      shaken = shaken || shake->transform().localPosition() != CameraShake::kRestPosition;
      for (ElasticSegment* s : segments) {
        wobbled = wobbled || s->transform().localRotation() != s->defaultRotation;
      }
    }
    for (int i = 0; i < 60; ++i) scene.RunFrame(kDt);  // everything settles
    return std::array<bool, 3>{shaken, glitched, wobbled};
  };
  settings::SetReduceMotion(scene, true);
  EXPECT_EQ(moves(), (std::array<bool, 3>{false, false, false}));
  settings::SetReduceMotion(scene, false);
  EXPECT_EQ(moves(), (std::array<bool, 3>{true, true, true}));
}

}  // namespace
}  // namespace game
