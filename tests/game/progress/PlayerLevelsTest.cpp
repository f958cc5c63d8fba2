/*
 * Exercises the folder of player-made levels: saving, listing, proofs, cleared marks and removal,
 * and then what damaged files do to a listing. Levels are parsed from text, handed to the store,
 * which fills in their id, and read back through List or as raw file text. Calls that change the
 * folder return an error text, empty on success. Steps within a test build on the files left by
 * the steps before, so their order matters.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "game/levels/LevelCatalogueLoader.h"
#include "game/progress/PlayerLevels.h"
#include "tests/support/TempDir.h"

namespace game {
namespace {

// A parse error fails the test but still returns an empty level, so the caller runs on. Only the
// level itself is filled in; the id comes from Save.
PlayerLevel Draft(std::string_view lines) {
  LevelLoad load = ParseSingleLevel(lines, "test");
  EXPECT_TRUE(load.ok()) << load.error;
  PlayerLevel out;
  out.level = load.level.value_or(LevelDescription{});
  return out;
}

// A file that cannot be opened reads as an empty string, the same as an empty file.
std::string Read(const std::filesystem::path& p) {
  std::ifstream in(p);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(PlayerLevelsTest, SavesListsClearsAndRemovesLevels) {
  testing_support::TempDir dir;
  PlayerLevels store(dir.path() / "levels");
  EXPECT_TRUE(store.List().empty());  // no folder yet

  PlayerLevel draft = Draft("#1 E332\n#2 B100 swing 120 2s\n");
  ASSERT_EQ(store.Save(draft), "");
  EXPECT_EQ(draft.id, 1);
  PlayerLevel published = Draft("#1 F200 still\n");
  published.proof = "start 0\nrelease\n";
  ASSERT_EQ(store.Save(published), "");
  EXPECT_EQ(published.id, 2);
  EXPECT_EQ(Read(store.LevelFile(2)),
            "// Flightline: a level made in the editor, one target a line\n#1 F200 still\n");
  ASSERT_EQ(store.MarkCleared(2), "");
  ASSERT_EQ(store.MarkCleared(2), "");  // once is enough

  std::vector<std::string> problems;
  std::vector<PlayerLevel> listed = store.List(&problems);
  EXPECT_TRUE(problems.empty());
  ASSERT_EQ(listed.size(), 2u);
  EXPECT_EQ(listed[0].level.targets.size(), 2u);
  EXPECT_FALSE(listed[0].published());
  EXPECT_FALSE(listed[0].cleared);
  EXPECT_EQ(listed[1].proof, "start 0\nrelease\n");
  EXPECT_TRUE(listed[1].cleared);
  // Two marks for the same level leave a single line.
  EXPECT_EQ(Read(store.folder() / "cleared.txt"), "2\n");

  // Editing a published level back into a draft drops its proof.
  listed[1].proof.clear();
  // The listed copy already carries id 2, so this save replaces that level instead of adding a
  // third.
  ASSERT_EQ(store.Save(listed[1]), "");
  EXPECT_FALSE(std::filesystem::exists(store.ProofFile(2)));

  ASSERT_EQ(store.Remove(2), "");
  EXPECT_EQ(store.List().size(), 1u);
  // Removing a level also takes its line out of the cleared list, so no mark outlives its level.
  EXPECT_EQ(Read(store.folder() / "cleared.txt"), "");
  // Nothing half-written is left behind.
  for (const auto& e : std::filesystem::directory_iterator(store.folder())) {
    EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
  }
}

TEST(PlayerLevelsTest, ADamagedFileIsReportedAndCostsNoOtherLevel) {
  testing_support::TempDir dir;
  PlayerLevels store(dir.path() / "levels");
  PlayerLevel a = Draft("#1 E332\n"), b = Draft("#1 E10\n");
  ASSERT_EQ(store.Save(a), "");
  ASSERT_EQ(store.Save(b), "");
  std::ofstream(store.LevelFile(1)) << "#1 E332 swing\n";
  // The good first line must still count after the bad second one: level 2 stays cleared.
  std::ofstream(store.folder() / "cleared.txt") << "2\nbanana\n";
  std::ofstream(store.folder() / "notes.txt") << "not a level\n";

  std::vector<std::string> problems;
  std::vector<PlayerLevel> listed = store.List(&problems);
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0].id, 2);
  EXPECT_TRUE(listed[0].cleared);
  // Two problems, not three: notes.txt is neither listed nor reported. The cleared list's problem
  // comes before those of the level files.
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_NE(problems[0].find("cleared.txt:2: not a level number"), std::string::npos);
  EXPECT_NE(problems[1].find("level_0001.txt:1: target #1, swing: missing the far grid point"),
            std::string::npos)
      << problems[1];
  // A new level never takes the damaged file's number.
  PlayerLevel c = Draft("#1 E20\n");
  ASSERT_EQ(store.Save(c), "");
  EXPECT_EQ(c.id, 3);
  EXPECT_EQ(Read(store.LevelFile(1)), "#1 E332 swing\n");
}

}  // namespace
}  // namespace game
