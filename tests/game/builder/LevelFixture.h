#pragma once
// The real game scene with the shipped catalogue, on an in-memory progress store, after its
// first frame (the grid is filled). Builds levels and steps time by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Scene.h"
#include "game/play/PlayState.h"
#include "game/progress/DataManager.h"
#include "game/scene/GameScene.h"
#include "game/ui/UIManager.h"

namespace game::testing {

inline constexpr float kDt = 1.0f / 60.0f;

// Stands in for the screens: writes down every show or hide of the tutorial hand.
class TutorialRecorder : public engine::Cloneable<TutorialRecorder, UIManager> {
 public:
  std::vector<bool> calls;
  void PlayTutorial(bool value) override { calls.push_back(value); }
};

inline void ExpectNear(engine::Vec3 a, engine::Vec3 b, float tolerance = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

inline bool IsFinite(engine::Vec3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

class LevelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene.RunFrame(kDt);
    tutorial = scene.CreateObject("Tutorial")->Add<TutorialRecorder>();
  }

  EnemyCreator& creator() { return *game.play->enemyCreator; }
  engine::Vec3 Point(int i) const { return game.grid->points[static_cast<size_t>(i)]; }
  // Target #n of the level built last.
  engine::SceneObject& Target(int number) {
    engine::SceneObject* o = creator().enemyObjs.at(static_cast<size_t>(number - 1)).Get();
    EXPECT_NE(o, nullptr) << "target #" << number;
    return *o;
  }

  // Clears the field, then builds `level` as a start of the game does.
  void Build(int level) {
    creator().AllDestoryEnemy();
    creator().ClearEffect();
    scene.RunFrame(kDt);
    game.dataManager->gameLevel = level;
    tutorial->calls.clear();
    creator().CreateEnemy();
  }

  void Run(float seconds) {
    int frames = static_cast<int>(std::lround(seconds / kDt));
    for (int i = 0; i < frames; ++i) scene.RunFrame(kDt);
  }

  engine::Scene scene;
  GameScene game = BuildGameScene(scene);
  TutorialRecorder* tutorial = nullptr;
};

}  // namespace game::testing
