// The editor's prover gives up at once on a target that bombs wall in, and only then: a ring
// with a gap, or a ring that swings away, still goes to the solver.
#include <gtest/gtest.h>

#include <atomic>

#include "app/solver/LevelMotion.h"
#include "app/solver/LevelProof.h"
#include "app/solver/WalledIn.h"
#include "game/levels/LevelCatalogueLoader.h"

namespace app::solver {
namespace {

// A plain target at point 330 (x 10, z 20) and the bombs around it.
constexpr const char* kRing =
    "#1 E330\n#2 B294\n#3 B329\n#4 B364\n#5 B295\n#6 B365\n#7 B296\n#8 B331\n#9 B366\n";

game::LevelDescription Level(const std::string& lines) {
  game::LevelLoad load = game::ParseSingleLevel(lines, "test");
  EXPECT_TRUE(load.ok()) << load.error;
  return load.ok() ? *load.level : game::LevelDescription{};
}

TEST(WalledInTest, OnlyATargetNoGapEverLetsTheArrowReachIsWalledIn) {
  struct Case {
    const char* what;
    std::string lines;
    int walledIn;
  } cases[] = {
      {"a ring of eight bombs", kRing, 1},
      {"the same ring, still", std::string(kRing).replace(0, 7, "#1 E330 still"), 1},
      {"a target after others",
       "#1 E100\n" + std::string("#2 E330\n#3 B294\n#4 B329\n#5 B364\n"
                                 "#6 B295\n#7 B365\n#8 B296\n#9 B331\n"
                                 "#10 B366\n"),
       2},
      {"the ring with its top bomb gone",
       "#1 E330\n#2 B294\n#3 B329\n#4 B364\n#5 B295\n#6 B365\n#7 B296\n#8 B366\n", 0},
      {"a ring whose top bomb swings away",
       std::string(kRing).replace(std::string(kRing).find("#8 B331"), 7, "#8 B331 swing 335 2s"),
       0},
      {"no bombs at all", "#1 E330\n", 0},
  };
  for (const Case& c : cases) {
    game::LevelDescription level = Level(c.lines);
    LevelMotion motion = RecordLevelMotion(kSingleLevelSlot, CatalogueWith(level), 300);
    EXPECT_EQ(WalledInTarget(motion, level), c.walledIn) << c.what;
  }
}

TEST(WalledInTest, TheEditorsProverSaysSoWithoutPlayingAStrokeAndCancelStopsIt) {
  game::LevelDescription walled = Level(kRing);
  SolveOptions options;
  options.refuseWalledIn = true;
  SolveReport report = ProveLevel(walled, options);
  EXPECT_FALSE(report.found);
  EXPECT_EQ(report.walledIn, 1);
  EXPECT_EQ(report.played, 0);

  EditorProver prover = BackgroundEditorProver();
  game::LevelProofResult said = prover.prove(walled).get();
  EXPECT_FALSE(said.found);
  EXPECT_EQ(said.reason, "target #1 is walled in by bombs");

  // Cancelled before its first candidate: nothing played, the result says so.
  std::atomic<bool> stop{true};
  options.refuseWalledIn = false;
  options.cancel = &stop;
  report = ProveLevel(Level("#1 E330\n"), options);
  EXPECT_TRUE(report.cancelled);
  EXPECT_FALSE(report.found);
  EXPECT_EQ(report.played, 0);
}

}  // namespace
}  // namespace app::solver
