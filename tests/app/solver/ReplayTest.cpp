// Replays as the solver writes them (scripts of the console's language): the text reads back
// as the same attempt, faults name their line, and a played attempt reports what the game did.
#include <gtest/gtest.h>

#include "app/solver/Attempt.h"
#include "app/solver/Planner.h"
#include "app/solver/Solver.h"
#include "game/levels/LevelCatalogueLoader.h"

namespace app::solver {
namespace {

TEST(Replay, ReadsBackWhatItWrites) {
  Attempt a;
  a.level = 42;
  a.waitFrames = 17;
  a.points = {SnapToReplay({10.123456f, 5.5f}), SnapToReplay({-0.75f, 39.25f})};
  ReplayLoad load = ParseReplay(FormatReplay(a, {"a comment"}), "mem");
  ASSERT_TRUE(load.ok()) << load.error;
  EXPECT_TRUE(load.expectsCleared);
  EXPECT_EQ(load.attempt.level, 42);
  EXPECT_EQ(load.attempt.waitFrames, 17);
  ASSERT_EQ(load.attempt.points.size(), 2u);
  EXPECT_EQ(load.attempt.points[0], a.points[0]);
  EXPECT_EQ(load.attempt.points[1], a.points[1]);
}

TEST(Replay, FaultsNameTheirLine) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"start 88\n", "mem:1: start needs a level index from 0 to 87"},
      {"start 1\nframes -3\n", "mem:2: frames needs one whole number"},
      {"start 1\npress button\n", "mem:2: press needs \"launcher\" or a world point"},
      {"start 1\npress launcher\nmove 1\n", "mem:3: move needs a world point X Z"},
      {"start 1\nmove 1 2\n", "mem:2: \"move\" does not belong here"},
      {"start 1\npress launcher\nrelease\nwait-result\n", "mem:4: the attempt ends early"},
      {"start 1\npress launcher\nrelease\nwait-result\nexpect result maybe\n",
       "mem:5: expect needs"},
  };
  for (const Case& c : cases) {
    ReplayLoad load = ParseReplay(c.text, "mem");
    EXPECT_EQ(load.error.rfind(c.error, 0), 0u) << c.text << " gave: " << load.error;
  }
  EXPECT_EQ(LoadReplay("/no/such/replay.txt").error, "/no/such/replay.txt: cannot open the script");
}

TEST(Replay, APlayedAttemptReportsTheGame) {
  auto catalogue = game::ShippedLevelCatalogue();
  // Straight up the left side: level 0's only target stands in the middle, so it stays.
  Attempt miss;
  miss.level = 0;
  for (float z = 5.5f; z < 39.6f; z += 1.0f) miss.points.push_back({3.0f, z});
  Outcome out = RunAttempt(miss, catalogue);
  EXPECT_TRUE(out.shown);
  EXPECT_FALSE(out.cleared);
  EXPECT_FALSE(out.exploded);
  EXPECT_EQ(out.targetsLeft, 1);
  EXPECT_EQ(out.recorded, static_cast<int>(miss.points.size()));
}

// A level with a bomb in the way: the solver goes round it, and its stroke clears on replay.
TEST(Solver, GoesRoundABombAndItsStrokeReplays) {
  auto catalogue = game::ShippedLevelCatalogue();
  SolveReport report = Solve(14, catalogue);
  ASSERT_TRUE(report.found) << report.Summary();
  ReplayLoad load = ParseReplay(FormatReplay(report.attempt), "found");
  ASSERT_TRUE(load.ok()) << load.error;
  Outcome again = RunAttempt(load.attempt, catalogue);
  EXPECT_TRUE(again.cleared) << again.Describe();
  EXPECT_LT(BudgetCost(report.attempt), 10.0f);
}

}  // namespace
}  // namespace app::solver
