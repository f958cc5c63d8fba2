#pragma once
// The game scene with a level under way and a scripted finger: presses, moves and releases
// given as world points on the play plane, turned into screen positions through the main
// camera and queued on the engine's input like the window's mouse. The screens are the
// scene's own: a result is read from the result screen.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/audio/SoundManager.h"
#include "game/builder/EnemyCreator.h"
#include "game/play/PlayState.h"
#include "game/play/Player.h"
#include "game/progress/DataManager.h"
#include "game/scene/GameScene.h"
#include "game/ui/UIManager.h"

namespace game::testing {

inline constexpr float kDt = 1.0f / 60.0f;

class PlayFixture : public ::testing::Test {
 protected:
  PlayFixture() { scene.RunFrame(kDt); }  // the grid fills, the arrow puts itself away

  UIManager& ui() { return *game.uiManager; }
  // Empty while no result is shown; otherwise whether it is the cleared one.
  std::optional<bool> Result() {
    if (ui().currentMenuState != eMenuState::result) return std::nullopt;
    return ui().clear && ui().clear->activeFlag();
  }
  bool InGameShown() {
    auto* canvas = ui().InGameCanvas ? ui().InGameCanvas->Find<engine::Canvas>() : nullptr;
    return canvas && canvas->takesPart();
  }

  PlayState& gm() { return *game.play; }
  Player& player() { return *gm().player; }
  Arrow& arrow() { return *player().arrow; }
  engine::Input& input() { return scene.System<engine::Input>(); }
  engine::SceneObject& enemyGroup() { return *gm().enemyCreator->group_enemy; }
  engine::SceneObject& bombGroup() { return *gm().group_bomb; }
  engine::SceneObject& effectGroup() { return *gm().group_effect; }

  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) scene.RunFrame(kDt);
  }

  // Starts `level` as the game flow does; with `empty`, the field is cleared first so a test
  // can lay out its own targets.
  void StartLevel(int level, bool empty = false) {
    game.dataManager->gameLevel = level;
    gm().StartGame();
    if (empty) gm().enemyCreator->AllDestoryEnemy();
  }

  engine::Vec2 Screen(engine::Vec3 world) {
    engine::Vec3 s = engine::Camera::Primary(scene)->WorldToScreen(world);
    return {s.x, s.y};
  }
  // Queued for the next frame.
  void Press(engine::Vec3 world) { input().QueuePointerDown(Screen(world)); }
  void Move(engine::Vec3 world) { input().QueuePointerMove(Screen(world)); }
  void Release(engine::Vec3 world) { input().QueuePointerUp(Screen(world)); }

  // A whole stroke: press on the launcher, one frame at each point, release at the last.
  void Stroke(const std::vector<engine::Vec3>& points) {
    Press(kLauncherPosition);
    Frames();
    for (const engine::Vec3& p : points) {
      Move(p);
      Frames();
    }
    Release(points.empty() ? kLauncherPosition : points.back());
    Frames();
  }

  // Frames until a result is shown, at most `limit`; the number run, or -1.
  int FramesUntilResult(int limit = 600) {
    for (int i = 1; i <= limit; ++i) {
      Frames();
      if (Result()) return i;
    }
    return -1;
  }

  // Names of the sounds started so far.
  std::vector<std::string> Sounds() {
    std::vector<std::string> names;
    if (SoundManager* m = SoundManager::Instance()) {
      for (const SoundManager::Sound& s : m->sounds()) names.push_back(s->Name);
    }
    return names;
  }
  bool Played(const std::string& name) {
    for (const std::string& s : Sounds()) {
      if (s == name) return true;
    }
    return false;
  }

  engine::Scene scene;
  GameScene game = BuildGameScene(scene);
};

// World positions on the play plane.
inline engine::Vec3 P(float x, float z) { return {x, 0.5f, z}; }

inline void ExpectNear(engine::Vec3 a, engine::Vec3 b, const char* what, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps) << what;
  EXPECT_NEAR(a.y, b.y, eps) << what;
  EXPECT_NEAR(a.z, b.z, eps) << what;
}

// Same rotation (either sign).
inline void ExpectRotation(engine::Quat a, engine::Quat b, const char* what) {
  EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5f) << what;
}

}  // namespace game::testing
