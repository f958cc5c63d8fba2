// Whole attempts at shipped levels, drawn with the scripted finger as a player would.
#include <gtest/gtest.h>

#include "tests/game/play/PlayFixture.h"

namespace game::testing {
namespace {

class LevelPlayTest : public PlayFixture {
 protected:
  // Plays `level` with one stroke and returns the result shown.
  std::optional<bool> Play(int level, const std::vector<engine::Vec3>& stroke) {
    StartLevel(level);
    Frames();
    EXPECT_GT(gm().enemyCreator->GetEnemyCount(), 0) << "level " << level;
    Stroke(stroke);
    FramesUntilResult();
    return Result();
  }
};

TEST_F(LevelPlayTest, LevelOneIsClearedByAStraightShotThroughItsTarget) {
  EXPECT_EQ(Play(0, {P(10, 5), P(10, 10), P(10, 15)}), true);
  EXPECT_EQ(gm().enemyCreator->GetEnemyCount(), 0);
  EXPECT_EQ(int(game.dataManager->levelData[0]), 2);
  EXPECT_EQ(int(game.dataManager->levelData[1]), 1);
}

TEST_F(LevelPlayTest, LevelTwentyTwoNeedsAPathThatPassesItsFatTargetTwice) {
  // Through the fat target at (10, 22), round to the right, back below it and up again.
  EXPECT_EQ(Play(21, {P(10, 6), P(10, 12), P(10, 18), P(10, 22), P(10, 26), P(10, 29), P(13, 29),
                      P(13, 18), P(10, 15), P(10, 18)}),
            true);
  EXPECT_EQ(int(game.dataManager->levelData[21]), 2);
}

TEST_F(LevelPlayTest, OnePassThroughLevelTwentyTwoOnlyReducesItsFatTarget) {
  EXPECT_EQ(Play(21, {P(10, 5), P(10, 10), P(10, 15)}), false);
  EXPECT_EQ(gm().enemyCreator->GetEnemyCount(), 1);
}

TEST_F(LevelPlayTest, AStraightShotAtLevelFifteenMeetsTheBombFirst) {
  // The bomb at (10, 20) guards the target at (10, 27).
  EXPECT_EQ(Play(14, {P(10, 5), P(10, 10), P(10, 15)}), false);
  EXPECT_EQ(gm().enemyCreator->GetEnemyCount(), 1);
  EXPECT_NE(int(game.dataManager->levelData[14]), 2);
}

TEST_F(LevelPlayTest, LevelOneFailsWhenTheShotMissesItsTarget) {
  EXPECT_EQ(Play(0, {P(6, 5), P(6, 10), P(6, 15)}), false);
}

}  // namespace
}  // namespace game::testing
