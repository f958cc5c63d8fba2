// The rules the monkey checks: quiet through ordinary play, and each broken rule caught in the
// frame it breaks.
#include <functional>

#include "app/console/GameRules.h"
#include "engine/storage/Storage.h"
#include "engine/ui/Canvas.h"
#include "game/builder/EnemyCreator.h"
#include "game/progress/DataManager.h"
#include "game/ui/UIManager.h"
#include "tests/app/console/ConsoleFixture.h"

namespace app::console::testing {
namespace {

// Lets the rules watch the game that the console fixture drives. The base class is constructed
// first, so the scene exists when the rules take it.
class GameRulesTest : public ConsoleTest {
 protected:
  GameRules rules{scene};
  void SetUp() override {
    // The rules see a frame only through this call, so it must be in place before a test runs its
    // first command.
    executor.AddFrameObserver([this] { rules.Observe(); });
  }
};

TEST_F(GameRulesTest, OrdinaryPlayKeepsEveryRuleAndIsCounted) {
  // The four starts are start 0, the restart, the next level and the pick of level_1 in the list.
  // The stroke to 4,6 misses and gives the one fail; the stroke through 10,4 and 10,8 gives the
  // one clear.
  ASSERT_EQ(Run("start 0\nstroke 4,6\nwait-result\ntap btn_restart\nframes 45\n"
                "stroke 10,4 10,8\nwait-result\ntap btn_nextLevel\nframes 45\nkey back\n"
                "frames 45\ntap level_1/btn_select\nframes 45\nframes 30\ntap btn_goStage\n"
                "frames 45\ntap btn_goMain\nframes 45\ntap btn_sound"),
            "");
  EXPECT_EQ(rules.fault(), "");
  EXPECT_EQ(rules.levelsStarted(), 4);
  EXPECT_EQ(rules.clears(), 1);
  EXPECT_EQ(rules.fails(), 1);
}

struct BrokenRule {
  const char* name;
  const char* before;  // played first, every rule kept
  std::function<void(game::GameScene&, engine::Scene&)> breakIt;
  const char* fault;  // how the fault ends (after "frame N: ")
};

// The rows change the game behind its back, by a direct write or a call made on the wrong screen.
// In LevelTakenBack, for example, the clear has left level 0 at 2, so writing 1 lowers it.
const BrokenRule kBrokenRules[] = {
    {"LevelOpenedWithoutAClear", "frames 2",
     [](game::GameScene& g, engine::Scene&) { g.dataManager->levelData[5] = 1; },
     "level 5 went from state 0 to 1 outside the rules"},
    {"LevelTakenBack", "start 0\nstroke 10,4 10,8\nwait-result",
     [](game::GameScene& g, engine::Scene&) { g.dataManager->levelData[0] = 1; },
     "level 0 went from state 2 to 1 outside the rules"},
    {"LevelPickedOnTheStartMenu", "frames 2",
     [](game::GameScene& g, engine::Scene&) { g.dataManager->gameLevel = 7; },
     "the current level went from 0 to 7 on the startMenu screen"},
    {"StoreAheadOfTheGame", "frames 2",
     [](game::GameScene&, engine::Scene& s) {
       // Only the store is written; the game's own levelData[3] stays 0, and that difference is
       // the fault.
       s.System<engine::Storage>().prefs().SetInt("levelData3", 2);
     },
     "the store holds level 3 as 2, ahead of the game's 0"},
    {"TwoScreensUp", "frames 2",
     [](game::GameScene& g, engine::Scene&) {
       // The menu still says startMenu while a second canvas is enabled beside the start menu's.
       g.uiManager->ResultCanvas->Find<engine::Canvas>()->SetEnabled(true);
     },
     "the game shows startMenu but not just its screen"},
    {"TargetsOnTheStartMenu", "frames 2",
     [](game::GameScene& g, engine::Scene&) { g.play->enemyCreator->CreateEnemy(); },
     "the game shows startMenu but 1 targets are still on the field"},
    {"BudgetSpentWithNothingDrawn", "start 0",
     [](game::GameScene& g, engine::Scene&) { g.play->timeAmount = 4.0f; },
     "the game shows inGame but the budget is 4.000000 with nothing drawn"},
};

// The base already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test. The leading colons matter, because a plain testing
// here means app::console::testing.
class BrokenRuleTest : public GameRulesTest, public ::testing::WithParamInterface<BrokenRule> {};

TEST_P(BrokenRuleTest, IsCaughtInTheFrameItBreaks) {
  const BrokenRule& c = GetParam();
  ASSERT_EQ(Run(c.before), "");
  ASSERT_EQ(rules.fault(), "");
  c.breakIt(game, scene);
  // Exactly one frame runs after the break, so a rule that notices it a frame late fails the test.
  ASSERT_EQ(Run("frames 1"), "");
  // The frame number is read after that frame has run, so it is the number the fault must carry.
  std::string expected = "frame " + std::to_string(scene.time().frameCount) + ": " + c.fault;
  EXPECT_EQ(rules.fault(), expected);
}

// Names each test after its row. GoogleTest needs these names to be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(GameRules, BrokenRuleTest, ::testing::ValuesIn(kBrokenRules),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace app::console::testing
