// Publishing a player's level: proven levels keep the stroke that clears them, which replays to
// a clear on the level and on the level read back from its code; others stay drafts.
#include <gtest/gtest.h>

#include <fstream>

#include "app/solver/LevelProof.h"
#include "app/solver/SolverMain.h"
#include "game/editor/LevelDraft.h"
#include "game/levels/LevelCatalogueFormat.h"
#include "game/levels/LevelCode.h"
#include "tests/support/TempDir.h"

namespace app::solver {
namespace {

// Publishes levels into a store under a temporary folder and checks what comes back from it. This
// function builds a level through the draft's own edits; PublishLevel looks for a clearing stroke
// and saves the level, and the saved proof is then parsed and replayed with RunAttempt. The other
// tests take a level that no stroke can clear, and ReadLevelInput's two input forms with their
// error texts.
game::LevelDescription EveryKindAndMotion() {
  game::LevelDraft d;
  // Each edit returns its complaint as text, empty when accepted. EXPECT is used because gtest's
  // ASSERT macros need a function that returns void.
  EXPECT_EQ(d.Place(332, game::TargetKind::Plain), "");
  EXPECT_EQ(d.Place(200, game::TargetKind::Fat), "");
  EXPECT_EQ(d.Place(300, game::TargetKind::Bomb), "");
  EXPECT_EQ(d.Place(120, game::TargetKind::Mars), "");
  EXPECT_EQ(d.Place(400, game::TargetKind::Plain), "");
  EXPECT_EQ(d.Place(150, game::TargetKind::Plain), "");
  EXPECT_EQ(d.SetMotion(1, game::MotionType::Swing, {210}, 2), "");
  EXPECT_EQ(d.SetMotion(4, game::MotionType::Path, {410, 500}, 3), "");
  EXPECT_EQ(d.SetMotion(5, game::MotionType::Sequence, {160, 170}, 0), "");
  EXPECT_EQ(d.SetTurning(2, false), "");
  return d.level();
}

TEST(LevelProof, APublishedLevelKeepsAProofThatClearsItAndItsCode) {
  testing_support::TempDir dir;
  game::PlayerLevels store(dir.path() / "levels");
  game::LevelDescription level = EveryKindAndMotion();
  Publication p = PublishLevel(level, store);
  ASSERT_TRUE(p.published) << p.error << p.report.Summary();
  ASSERT_TRUE(std::filesystem::exists(store.ProofFile(p.saved.id)));

  std::vector<game::PlayerLevel> listed = store.List();
  // Must hold before listed[0] is read below, so it is an ASSERT.
  ASSERT_EQ(listed.size(), 1u);
  ReplayLoad proof = ParseReplay(listed[0].proof, "proof");
  ASSERT_TRUE(proof.ok()) << proof.error;
  Outcome played = RunAttempt(proof.attempt, CatalogueWith(listed[0].level));
  EXPECT_TRUE(played.cleared) << played.Describe();

  // Shared as a code and read back, it is the same level, and the proof clears it as well.
  game::LevelLoad shared = game::ReadLevelCode(game::MakeLevelCode(listed[0].level));
  ASSERT_TRUE(shared.ok()) << shared.error;
  // The right side is the level as first built, not the listed one, so a loss in either the store
  // or the code shows up here.
  EXPECT_EQ(game::FormatLevelLines(*shared.level), game::FormatLevelLines(level));
  EXPECT_TRUE(RunAttempt(proof.attempt, CatalogueWith(*shared.level)).cleared);
}

TEST(LevelProof, AnUnclearableLevelStaysADraft) {
  testing_support::TempDir dir;
  game::PlayerLevels store(dir.path() / "levels");
  game::LevelDescription level;
  // Filled in by hand, so none of the draft's edits are involved.
  level.targets.resize(1);
  level.targets[0].number = 1;
  level.targets[0].point = 332;
  level.targets[0].hidden = true;  // nothing can hit it
  Publication p = PublishLevel(level, store, 4);
  EXPECT_FALSE(p.published);
  // Finding no stroke is an ordinary outcome, not an error: the level file is still written, and
  // only the proof is absent.
  EXPECT_EQ(p.error, "");
  // The limit passed above is 4 and all four attempts are used up, since no earlier one could
  // clear.
  EXPECT_EQ(p.report.played, 4);
  EXPECT_TRUE(std::filesystem::exists(store.LevelFile(p.saved.id)));
  EXPECT_FALSE(std::filesystem::exists(store.ProofFile(p.saved.id)));
  ASSERT_EQ(store.List().size(), 1u);
  EXPECT_FALSE(store.List()[0].published());
}

// --prove and --publish stop the solver at a time limit as the editor does (its 20 s, here 1 s)
// and say why in the editor's words; --publish keeps the level as a draft.
TEST(LevelProof, ProveAndPublishStopAtTheLimitAndSayWhy) {
  testing_support::TempDir dir;
  // A plain target boxed in by eight bombs: every way the planner finds runs into one, and the
  // search goes on for minutes without a limit.
  const std::filesystem::path file = dir.path() / "walled.txt";
  std::ofstream(file) << "#1 E330\n#2 B294\n#3 B329\n#4 B364\n#5 B295\n#6 B365\n#7 B296\n"
                         "#8 B331\n#9 B366\n";
  const std::string why =
      "the solver found no clearing stroke (in 1 s every way it planned ran into a bomb)";

  testing::internal::CaptureStderr();
  EXPECT_EQ(ProveMain(file.string(), 1.0), 1);
  std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("walled.txt: not proven clearable, so it cannot be published: " + why),
            std::string::npos)
      << said;

  testing::internal::CaptureStderr();
  EXPECT_EQ(PublishMain(file.string(), dir.path().string(), 1.0), 1);
  said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("not proven clearable: " + why + "; kept as a draft"), std::string::npos)
      << said;
  game::PlayerLevels store(dir.path() / "levels");
  ASSERT_EQ(store.List().size(), 1u);
  EXPECT_FALSE(store.List()[0].published());
  EXPECT_EQ(store.List()[0].level.targets.size(), 9u);
}

TEST(LevelProof, ReadsLevelFilesAndCodesAndSaysWhatIsWrong) {
  testing_support::TempDir dir;
  // Returns the full path for ReadLevelInput. The stream is a temporary, so it is closed at the
  // end of its statement and the text is on disk before anyone reads it.
  auto write = [&](const char* name, const std::string& text) {
    std::ofstream(dir.path() / name) << text;
    return (dir.path() / name).string();
  };
  std::string error;
  auto lines = ReadLevelInput(write("a.txt", "#1 E332\n#2 B100\n"), error);
  ASSERT_TRUE(lines) << error;
  // The blank line in front shows that a code need not start on the first line of its file.
  auto code = ReadLevelInput(write("b.txt", "\n" + game::MakeLevelCode(*lines) + "\n"), error);
  ASSERT_TRUE(code) << error;
  EXPECT_EQ(game::FormatLevelLines(*code), "#1 E332\n#2 B100\n");

  EXPECT_FALSE(ReadLevelInput(write("c.txt", "FL1 00000000 #1 E332\n"), error));
  EXPECT_NE(error.find("c.txt: level code: damaged"), std::string::npos) << error;
  EXPECT_FALSE(ReadLevelInput(write("d.txt", "#1 E332 swing\n"), error));
  EXPECT_NE(error.find("d.txt:1: target #1, swing: missing"), std::string::npos) << error;
  EXPECT_FALSE(ReadLevelInput((dir.path() / "none.txt").string(), error));
  EXPECT_NE(error.find("none.txt: cannot open the level"), std::string::npos) << error;
}

}  // namespace
}  // namespace app::solver
