/*
 * Drives a real GameManager through the FlowTest fixture and checks what an operation sets off:
 * the calls its collaborators receive and their order, the time budget, the level states and the
 * values that reach storage. The journal shows calls and newly started sounds, while data and
 * Stored() show the state in memory and what was saved. A level state is 0 for locked, 1 for open
 * and 2 for cleared. The tests of level progress set gameLevel and levelData themselves first,
 * because the operations act on the level DataManager currently holds.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/log/Log.h"
#include "game/flow/GameManager.h"
#include "game/play/Player.h"
#include "tests/game/flow/FlowFixture.h"

namespace game::testing {
namespace {

// Shared by the four cases that start a level. The bar is told 1.00 because the budget is refilled
// to 10 of 10 first; the fixture keeps the first four characters of the number.
const Journal kStart = {"ActiveArrow(true)", "ShowInGame", "CreateEnemy", "SaveData",
                        "ChangeTimeAmount(1.00)"};

// Takes a by value, so the shared lists kStart and remove stay unchanged when the cases join them.
Journal Concat(Journal a, const Journal& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST_F(FlowTest, CreationFindsTheSceneLayout) {
  EXPECT_EQ(GameManager::instance(), gm);
  EXPECT_EQ(gm->enemyCreator.Get(), creator);
  EXPECT_EQ(gm->player->arrow.Get(), arrow);
  EXPECT_EQ(gm->vfx_mainMenu->name(), "vfx_mainMenu");
  EXPECT_EQ(gm->group_effect.Get(), creator->group_effect.Get());
  EXPECT_EQ(gm->group_bomb.Get(), creator->group_bomb.Get());
  EXPECT_FALSE(gm->isEnableTouch);
  EXPECT_EQ(gm->timeAmount, 10.0f);
  EXPECT_EQ(gm->startTimeAmount, 10.0f);
  EXPECT_EQ(gm->distMultiValue, 0.02f);
}

TEST_F(FlowTest, EveryOperationMakesItsCallsInOrder) {
  struct Case {
    const char* name;
    std::function<void(GameManager&)> run;
    Journal expected;
  };
  const Journal remove = {"AllDestoryEnemy", "ClearEffect"};
  std::vector<Case> cases = {
      {"StartGame", &GameManager::StartGame, kStart},
      {"NextLevel", &GameManager::NextLevel, Concat(remove, kStart)},
      {"NextLevelAds", &GameManager::NextLevelAds, Concat(remove, kStart)},
      {"RestartLevel", &GameManager::RestartLevel, Concat(remove, kStart)},
      {"StopGame", &GameManager::StopGame, Concat({"ActiveArrow(false)"}, remove)},
      {"StopAndGoStageMenu", &GameManager::StopAndGoStageMenu,
       Concat(Concat({"ActiveArrow(false)"}, remove), {"ShowStage"})},
      {"ShowStageMenu", &GameManager::ShowStageMenu, {"ShowStage"}},
      {"GoMain", &GameManager::GoMain, {"ShowStartMenu", "ActiveArrow(false)", "AllDestoryEnemy"}},
      {"EndGame(false)",
       [](GameManager& g) { g.EndGame(false); },
       {"StopArrowCorutine", "ShowResult(false) 1,0"}},
      // The result screen still sees the level open and its successor locked.
      {"EndGame(true)",
       [](GameManager& g) { g.EndGame(true); },
       {"StopArrowCorutine", "ShowResult(true) 1,0", "SaveData", "PlaySound(getStar)"}},
  };
  // NextLevelAds moves gameLevel on and EndGame(true) changes level states, so level 0 is made the
  // only open level again before a case runs. Calls() also writes sounds started after the last
  // recorded call, which is how getStar gets to the end of its list.
  for (const Case& c : cases) {
    data->gameLevel = 0;
    data->levelData = {};
    data->levelData[0] = 1;
    journal.clear();
    c.run(*gm);
    EXPECT_EQ(Calls(), c.expected) << c.name;
  }
}

TEST_F(FlowTest, StartingALevelRefillsTheBudgetEnablesTouchAndSavesTheLevel) {
  gm->vfx_mainMenu->SetActive(true);
  data->gameLevel = 12;
  // Takes 20 from a budget of 10, which is held at 0 and so counts as empty.
  gm->AddTimeAmount(-20.0f);
  EXPECT_TRUE(gm->CheckTimeAmountEmpty());
  gm->RestartLevel();  // after the budget ran out
  EXPECT_EQ(gm->timeAmount, 10.0f);
  EXPECT_EQ(ui->lastPercent, 1.0f);
  EXPECT_TRUE(gm->isEnableTouch);
  EXPECT_FALSE(gm->vfx_mainMenu->activeFlag());
  EXPECT_TRUE(arrow->object().activeFlag());
  EXPECT_TRUE(arrow->isArrowMoving);
  EXPECT_EQ(Stored("gameLevel"), 12);
}

TEST_F(FlowTest, TheBudgetStopsAtZero) {
  gm->timeAmount = 0.3f;
  EXPECT_FALSE(gm->CheckTimeAmountEmpty());
  gm->AddTimeAmount(-0.5f);
  EXPECT_EQ(gm->timeAmount, 0.0f);
  EXPECT_EQ(ui->lastPercent, 0.0f);
  EXPECT_TRUE(gm->CheckTimeAmountEmpty());
  // Empty means exactly nothing left: even a millionth still counts as budget.
  gm->timeAmount = 1e-6f;
  EXPECT_FALSE(gm->CheckTimeAmountEmpty());
  // What goes below zero is not owed later: after -2.5 the budget is 0, so adding 1 gives 1 and
  // the bar shows 1 / 10 = 0.1.
  gm->AddTimeAmount(-2.5f);
  gm->AddTimeAmount(1.0f);
  EXPECT_EQ(gm->timeAmount, 1.0f);
  EXPECT_EQ(ui->lastPercent, 0.1f);
}

TEST_F(FlowTest, ClearingOpensOnlyALockedSuccessor) {
  data->gameLevel = 5;
  data->levelData[5] = 1;
  gm->EndGame(true);
  EXPECT_EQ(data->levelData[5], 2);
  EXPECT_EQ(data->levelData[6], 1);
  EXPECT_EQ(Stored("levelData5"), 2);
  EXPECT_EQ(Stored("levelData6"), 1);
  // A successor that is already open or cleared keeps its state; writing 1 over a 2 would lose a
  // clear.
  for (int successor : {1, 2}) {
    data->levelData[6] = successor;
    gm->ClearGame();
    EXPECT_EQ(data->levelData[6], successor);
    EXPECT_EQ(data->levelData[5], 2);
  }
}

TEST_F(FlowTest, ClearingTheLastLevelChangesNoOtherState) {
  data->gameLevel = 87;
  data->levelData[87] = 1;
  // Level 87 has the last index, so there is no successor to open. The states 0 to 86 are copied
  // first to show that none of them is touched instead.
  std::vector<int> before;
  for (int i = 0; i < 87; ++i) before.push_back(data->levelData[i]);
  gm->ClearGame();
  EXPECT_EQ(data->levelData[87], 2);
  for (int i = 0; i < 87; ++i) EXPECT_EQ(data->levelData[i], before[i]) << i;
  EXPECT_EQ(Stored("levelData87"), 2);
}

TEST_F(FlowTest, AFailedResultChangesNoStateAndPlaysNoSound) {
  data->gameLevel = 3;
  data->levelData[3] = 1;
  gm->EndGame(false);
  EXPECT_EQ(data->levelData[3], 1);
  EXPECT_EQ(data->levelData[4], 0);
  EXPECT_EQ(Stored("levelData3"), -1);  // nothing saved
}

TEST_F(FlowTest, SkippingAFailedLevelOpensALockedSuccessorAndKeepsItsOwnState) {
  data->gameLevel = 10;
  data->levelData[10] = 1;
  gm->NextLevelAds();
  EXPECT_EQ(data->gameLevel, 11);
  EXPECT_EQ(data->levelData[11], 1);
  EXPECT_EQ(data->levelData[10], 1);
  EXPECT_EQ(Stored("gameLevel"), 11);  // saved as level 11 starts
  EXPECT_EQ(Stored("levelData11"), 1);

  // The skip before left gameLevel at 11, so it is put back to 10 for each round.
  for (int state : {1, 2}) {
    data->gameLevel = 10;
    data->levelData[11] = state;
    gm->NextLevelAds();
    EXPECT_EQ(data->levelData[11], state);
    EXPECT_EQ(data->levelData[10], 1);
  }
}

TEST_F(FlowTest, GoingToTheMenuRemovesTheTargetsButLeavesTheEffects) {
  gm->StartGame();
  PlaceTargetsAndEffects(3, 2);
  gm->EndGame(false);
  gm->GoMain();
  scene.RunFrame(1.0f / 60);
  EXPECT_EQ(creator->GetEnemyCount(), 0);
  EXPECT_EQ(creator->group_effect->childCount(), 2);
  EXPECT_TRUE(gm->vfx_mainMenu->activeFlag());
  EXPECT_FALSE(arrow->object().activeFlag());

  // GoMain left the two effects in place, so this part adds only targets; StopAndGoStageMenu has
  // to clear both groups.
  PlaceTargetsAndEffects(2, 0);
  gm->StopAndGoStageMenu();
  scene.RunFrame(1.0f / 60);
  EXPECT_EQ(creator->GetEnemyCount(), 0);
  EXPECT_EQ(creator->group_effect->childCount(), 0);
  EXPECT_FALSE(gm->isEnableTouch);
  EXPECT_FALSE(gm->vfx_mainMenu->activeFlag());
}

TEST_F(FlowTest, AnOutOfRangeLevelIsNeverWrittenOutsideTheLevelStates) {
  // Only a damaged store or a caller bug can get here; the record is refused, not misplaced.
  data->gameLevel = 88;
  // Level 88 is one past the last state. The log is captured to find the refusal, and stderr is
  // off only while the expected messages are written.
  engine::LogCapture log;
  engine::log::SetStderrEnabled(false);
  gm->ClearGame();
  gm->NextLevelAds();  // 89: no level state to open
  engine::log::SetStderrEnabled(true);
  EXPECT_TRUE(log.Contains("outside 0 to 87"));
  EXPECT_EQ(data->gameLevel, 89);
}

}  // namespace
}  // namespace game::testing
