// Whole game scenes running at once on threads: each finds its own managers, plays its own
// level to its own result, and the solver's threads find the strokes one thread finds.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <thread>

#include "app/console/Executor.h"
#include "app/console/FrameDriver.h"
#include "app/console/Script.h"
#include "app/solver/SolveAll.h"
#include "engine/core/Scene.h"
#include "game/audio/SoundManager.h"
#include "game/effects/CameraShake.h"
#include "game/flow/GameManager.h"
#include "game/levels/LevelCatalogueLoader.h"
#include "game/progress/DataManager.h"
#include "game/scene/GameScene.h"
#include "game/ui/UIManager.h"

namespace app::solver {
namespace {

std::string StoredStroke(int level) {
  std::ifstream in(fmt::format("{}/hints/level_{:02}.txt", FLIGHTLINE_ASSET_DIR, level));
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// What one thread saw of its own scene.
struct Seen {
  bool ownManagers = false;
  const void* gameManager = nullptr;
  const void* sound = nullptr;
  int status = -1;
  int levelState = -1;       // of the level it played, after the stroke
  int otherLevelState = -1;  // of the level the other thread played
};

void PlayLevel(int level, int other, Seen& seen) {
  console::ScriptParse parse = console::ParseScript(StoredStroke(level), "stroke");
  ASSERT_TRUE(parse.ok()) << parse.error;
  engine::Scene scene;
  game::GameScene game = game::BuildGameScene(scene);
  seen.ownManagers = game::GameManager::instance() == game.gameManager.Get() &&
                     game::UIManager::instance() == game.uiManager.Get() &&
                     game::DataManager::instance() == game.dataManager.Get() &&
                     game::CameraShake::instance() &&
                     &game::CameraShake::instance()->scene() == &scene;
  seen.gameManager = game::GameManager::instance();
  seen.sound = game::SoundManager::Instance();
  console::HeadlessDriver driver(scene);
  console::Executor executor(scene, driver);
  seen.status = executor.Run(parse.script);
  seen.levelState = game.dataManager->levelData[static_cast<size_t>(level)];
  seen.otherLevelState = game.dataManager->levelData[static_cast<size_t>(other)];
}

TEST(SideBySide, TwoGamesOnTwoThreadsEachKeepTheirOwn) {
  Seen a, b;
  std::thread first([&] { PlayLevel(0, 1, a); });
  std::thread second([&] { PlayLevel(1, 0, b); });
  first.join();
  second.join();
  for (const Seen* s : {&a, &b}) {
    EXPECT_TRUE(s->ownManagers);
    EXPECT_EQ(s->status, 0) << "the stored stroke clears its level";
    EXPECT_EQ(s->levelState, 2) << "cleared in its own scene";
  }
  EXPECT_NE(a.gameManager, b.gameManager);
  EXPECT_NE(a.sound, b.sound);
  // Level 1 opens once level 0 is cleared: only in the scene that cleared level 0.
  EXPECT_EQ(a.otherLevelState, 1);
  EXPECT_NE(b.otherLevelState, 2);
  // Nothing of either is left for this thread.
  EXPECT_EQ(engine::Scene::Current(), nullptr);
}

TEST(SideBySide, ThreadsFindTheStrokesOneThreadFinds) {
  auto catalogue = game::ShippedLevelCatalogue();
  std::vector<LevelSolve> alone = SolveLevels({0, 2}, catalogue, 1);
  std::vector<LevelSolve> together = SolveLevels({0, 2}, catalogue, 2);
  ASSERT_EQ(together.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_TRUE(together[i].ok()) << together[i].replayFailure;
    EXPECT_EQ(together[i].level, alone[i].level);
    EXPECT_EQ(together[i].replay, alone[i].replay);
  }
}

TEST(SideBySide, AReplayThatFailsSaysWhy) {
  std::string stroke = StoredStroke(0);
  stroke.replace(stroke.find("expect result \"clear\""), 21, "expect result \"fail\"");
  std::string why = CheckReplayClears(stroke, "level_00.txt", game::ShippedLevelCatalogue());
  EXPECT_NE(why.find("level_00.txt"), std::string::npos) << why;
}

}  // namespace
}  // namespace app::solver
