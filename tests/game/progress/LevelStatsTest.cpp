// The levels' stats in the progress store: attempts up to the first clear, the best budget
// left with its stroke, stores written before the stats existed, and damaged entries.
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/storage/SecurePrefs.h"
#include "game/progress/LevelStats.h"
#include "tests/support/TempDir.h"

namespace game {
namespace {

Stroke StrokeAt(float x) {
  Stroke s;
  s.pressFrame = 5;
  s.press = {x, 0.5f, 1.0f};
  s.fingers = {s.press, {x, 0.5f, 4.0f}};
  s.releaseFrame = 7;
  return s;
}

TEST(LevelStatsTest, AttemptsCountUpToTheFirstClearAndTheBestOnlyImproves) {
  engine::SecurePrefs prefs;
  struct Step {
    bool wasCleared, cleared;
    float left;
    float strokeX;
    int attempts;
    std::optional<int> best;
    float keptX;  // the stroke kept as the best, 0 for none
  };
  for (Step s : {
           Step{false, false, 0.9f, 1, 1, std::nullopt, 0},
           {false, false, 0.2f, 2, 2, std::nullopt, 0},
           {false, true, 0.5f, 3, 3, 500, 3},    // the first clear: counted, the best
           {true, false, 0.9f, 4, 3, 500, 3},    // later fails count no more
           {true, true, 0.4f, 5, 3, 500, 3},     // less left: the best stays
           {true, true, 0.5f, 6, 3, 500, 3},     // as much: the first stays
           {true, true, 0.8765f, 7, 3, 877, 7},  // more: the new best, with its stroke
           {true, true, 1.5f, 8, 3, 1000, 8},    // never above the whole budget
       }) {
    Stroke stroke = StrokeAt(s.strokeX);
    RecordResult(prefs, 4, s.wasCleared, s.cleared, s.left, &stroke);
    LevelStats stats = ReadLevelStats(prefs, 4);
    EXPECT_EQ(stats.attempts, s.attempts) << s.strokeX;
    EXPECT_EQ(stats.bestLeft, s.best) << s.strokeX;
    if (s.keptX == 0) {
      EXPECT_FALSE(stats.bestClear) << s.strokeX;
    } else {
      ASSERT_TRUE(stats.bestClear) << s.strokeX;
      EXPECT_EQ(*stats.bestClear, StrokeAt(s.keptX)) << s.strokeX;
    }
  }
  // Other levels are untouched.
  EXPECT_EQ(ReadLevelStats(prefs, 3).attempts, 0);
  EXPECT_EQ(ReadLevelStats(prefs, 5).attempts, 0);
}

TEST(LevelStatsTest, AStoreFromBeforeTheStatsReadsAsNoneAndTakesThemOn) {
  testing_support::TempDir dir;
  {
    // Progress as an earlier version left it: level states only.
    engine::SecurePrefs old(dir.path());
    old.SetInt("gameLevel", 2);
    old.SetInt("levelData0", 2);
    old.SetInt("levelData1", 2);
    old.SetInt("levelData2", 1);
    ASSERT_TRUE(old.Save());
  }
  engine::LogCapture log;
  engine::SecurePrefs prefs(dir.path());
  for (int level : {0, 1, 2, 87}) {
    LevelStats stats = ReadLevelStats(prefs, level);
    EXPECT_EQ(stats.attempts, 0);
    EXPECT_FALSE(stats.bestLeft);
    EXPECT_FALSE(stats.bestClear);
  }
  EXPECT_TRUE(log.Lines().empty());
  // A cleared level seen before: its next clear counts no attempt but becomes the best.
  Stroke stroke = StrokeAt(9);
  RecordResult(prefs, 1, true, true, 0.25f, &stroke);
  RecordResult(prefs, 2, false, true, 0.75f, &stroke);
  ASSERT_TRUE(prefs.Save());
  engine::SecurePrefs reopened(dir.path());
  EXPECT_EQ(reopened.GetInt("levelData1"), 2);
  EXPECT_EQ(ReadLevelStats(reopened, 1).attempts, 0);
  EXPECT_EQ(ReadLevelStats(reopened, 1).bestLeft, 250);
  EXPECT_EQ(ReadLevelStats(reopened, 2).attempts, 1);
  EXPECT_EQ(ReadLevelStats(reopened, 2).bestClear, stroke);
}

TEST(LevelStatsTest, DamagedValuesReadAsAbsentNamingTheirKey) {
  engine::SecurePrefs prefs;
  prefs.SetInt(LevelTriesKey(0), -4);
  prefs.SetInt(LevelBestKey(0), 1200);
  prefs.SetInt(LevelBestKey(1), 300);
  prefs.SetString(LevelBestClearKey(1), "press 3 1 2\nwiggle\n");
  engine::LogCapture log;
  LevelStats first = ReadLevelStats(prefs, 0), second = ReadLevelStats(prefs, 1);
  EXPECT_EQ(first.attempts, 0);
  EXPECT_FALSE(first.bestLeft);
  EXPECT_EQ(second.bestLeft, 300);
  EXPECT_FALSE(second.bestClear);
  EXPECT_TRUE(log.Contains("levelTries0 is -4"));
  EXPECT_TRUE(log.Contains("levelBest0 is 1200"));
  EXPECT_TRUE(log.Contains("levelBestClear1 cannot be played: line 2"));
  // A clear as good as a best whose stroke was lost keeps its own.
  Stroke stroke = StrokeAt(2);
  RecordResult(prefs, 1, true, true, 0.3f, &stroke);
  EXPECT_EQ(ReadLevelStats(prefs, 1).bestClear, stroke);
}

TEST(LevelStatsTest, EachKeyReadsOnItsOwn) {
  engine::SecurePrefs prefs;
  Stroke stroke = StrokeAt(3);
  prefs.SetInt(LevelTriesKey(2), 4);
  prefs.SetString(LevelBestClearKey(2), FormatStroke(stroke));  // its budget lost
  prefs.SetInt(LevelBestKey(3), 2000);                          // out of range
  prefs.SetString(LevelBestClearKey(3), FormatStroke(stroke));
  engine::LogCapture log;
  for (int level : {2, 3}) {
    LevelStats stats = ReadLevelStats(prefs, level);
    EXPECT_FALSE(stats.bestLeft) << level;
    EXPECT_EQ(stats.bestClear, stroke) << level;
  }
  EXPECT_EQ(ReadLevelStats(prefs, 2).attempts, 4);
  // The next clear is the best, whatever it leaves.
  Stroke next = StrokeAt(5);
  RecordResult(prefs, 2, true, true, 0.1f, &next);
  EXPECT_EQ(ReadLevelStats(prefs, 2).bestLeft, 100);
  EXPECT_EQ(ReadLevelStats(prefs, 2).bestClear, next);
}

TEST(LevelStatsTest, TheBudgetReadsAsTheTimeBarWritesIt) {
  EXPECT_EQ(BudgetText(958), "96%");
  EXPECT_EQ(BudgetText(1000), "100%");
  EXPECT_EQ(BudgetText(4), "0%");
  EXPECT_EQ(BudgetText(5), "1%");
}

}  // namespace
}  // namespace game
