#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "game/levels/LevelCatalogueLoader.h"
#include "game/progress/LevelNames.h"
#include "game/progress/PlayerLevels.h"
#include "tests/support/OddFiles.h"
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

// A FIFO, a 4 GiB sparse file or a directory where a level, its proof or the cleared list
// should be: each is skipped with its reason, at once, and costs no other level.
TEST(PlayerLevelsTest, FilesThatAreNotWhatTheySeemAreSkippedWithTheirReason) {
  using testing_support::OddFile;
  testing_support::TempDir dir;
  testing_support::HangGuard guard(20);
  PlayerLevels store(dir.path() / "levels");
  for (const char* lines : {"#1 E332\n", "#1 E10\n", "#1 E20\n", "#1 E30\n"}) {
    PlayerLevel level = Draft(lines);
    level.proof = "start 0\nrelease\n";
    ASSERT_EQ(store.Save(level), "");
  }
  ASSERT_EQ(store.MarkCleared(4), "");
  ASSERT_TRUE(testing_support::PutOddFile(store.LevelFile(1), OddFile::Fifo));
  ASSERT_TRUE(testing_support::PutOddFile(store.LevelFile(2), OddFile::Oversized));
  ASSERT_TRUE(testing_support::PutOddFile(store.LevelFile(3), OddFile::Directory));
  ASSERT_TRUE(testing_support::PutOddFile(store.ProofFile(4), OddFile::Oversized));
  ASSERT_TRUE(testing_support::PutOddFile(store.LevelFile(5), OddFile::Oversized));

  std::vector<std::string> problems;
  std::vector<PlayerLevel> listed = store.List(&problems);
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0].id, 4);
  EXPECT_TRUE(listed[0].cleared);
  EXPECT_FALSE(listed[0].published());  // its proof is not read
  ASSERT_EQ(problems.size(), 5u);
  std::sort(problems.begin(), problems.end());
  EXPECT_NE(problems[0].find("level_0001.txt\" is not a regular file"), std::string::npos);
  EXPECT_NE(problems[1].find("level_0002.txt\" is 4294967296 bytes, more than the 16384"),
            std::string::npos)
      << problems[1];
  EXPECT_NE(problems[2].find("level_0003.txt\" is not a regular file"), std::string::npos);
  EXPECT_NE(problems[3].find("level_0004.proof.txt\" is 4294967296 bytes"), std::string::npos);
  EXPECT_NE(problems[4].find("level_0005.txt\" is 4294967296 bytes"), std::string::npos);

  // Publishing beside them still finds the next free number.
  PlayerLevel next = Draft("#1 E40\n");
  ASSERT_EQ(store.Save(next), "");
  EXPECT_EQ(next.id, 6);

  // A FIFO for the cleared list: no level reads as cleared, and it is said.
  ASSERT_TRUE(testing_support::PutOddFile(store.folder() / "cleared.txt", OddFile::Fifo));
  problems.clear();
  listed = store.List(&problems);
  ASSERT_EQ(listed.size(), 2u);
  EXPECT_FALSE(listed[0].cleared);
  EXPECT_NE(problems[0].find("cleared.txt\" is not a regular file"), std::string::npos);
}

// "levels" a file, or a link that loops: a reason for the page, and every save refused with one.
TEST(PlayerLevelsTest, ALevelsFolderThatIsNoFolderIsAReason) {
  testing_support::TempDir dir;
  const std::filesystem::path folder = dir.path() / "levels";
  for (bool loop : {false, true}) {
    SCOPED_TRACE(loop ? "a link loop" : "a file");
    std::filesystem::remove_all(folder);
    if (loop) {
      std::filesystem::create_symlink(folder, folder);
    } else {
      std::ofstream(folder) << "#1 E332\n";
    }
    PlayerLevels store(folder);
    std::vector<std::string> problems;
    EXPECT_TRUE(store.List(&problems).empty());
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find(folder.string()), std::string::npos) << problems[0];
    EXPECT_NE(problems[0].find(loop ? "symbolic links" : "not a folder"), std::string::npos)
        << problems[0];
    PlayerLevel level = Draft("#1 E332\n");
    EXPECT_NE(store.Save(level), "");
    EXPECT_NE(store.MarkCleared(1), "");
  }
}

// Another game holds the data directory: the levels read, every change is refused.
TEST(PlayerLevelsTest, ReadOnlyListsButRefusesEveryChange) {
  testing_support::TempDir dir;
  PlayerLevel level = Draft("#1 E332\n");
  ASSERT_EQ(PlayerLevels(dir.path() / "levels").Save(level), "");
  const std::string before = Read(PlayerLevels(dir.path() / "levels").LevelFile(1));
  PlayerLevels store(dir.path() / "levels", "saves nothing");
  EXPECT_EQ(store.List().size(), 1u);
  PlayerLevel other = Draft("#1 E10\n");
  EXPECT_EQ(store.Save(other), "saves nothing");
  EXPECT_EQ(store.Save(level), "saves nothing");
  EXPECT_EQ(store.MarkCleared(1), "saves nothing");
  EXPECT_EQ(store.Remove(1), "saves nothing");
  EXPECT_EQ(PlayerLevels(dir.path() / "levels").List().size(), 1u);
  EXPECT_EQ(Read(store.LevelFile(1)), before);
  EXPECT_FALSE(std::filesystem::exists(store.folder() / "cleared.txt"));
}

// Names: a level without one (as kept before levels had names) reads with the name its
// number gives and is written without a name line; another name is kept on its own line; a
// name line that does not pass is taken as none.
TEST(PlayerLevelsTest, KeepsNamesAndReadsFilesFromBeforeNames) {
  testing_support::TempDir dir;
  PlayerLevels store(dir.path() / "levels");
  PlayerLevel old = Draft("#1 E332\n");
  ASSERT_EQ(store.Save(old), "");
  EXPECT_EQ(old.name, GeneratedLevelName(1));
  EXPECT_EQ(Read(store.LevelFile(1)),
            "// Flightline: a level made in the editor, one target a line\n#1 E332\n");
  PlayerLevel named = Draft("#1 F200 still\n");
  named.name = "  My   first\tone ";
  ASSERT_EQ(store.Save(named), "");
  EXPECT_EQ(named.name, "My first one");
  EXPECT_EQ(Read(store.LevelFile(2)),
            "// Flightline: a level made in the editor, one target a line\n// name: My first one\n"
            "#1 F200 still\n");
  std::ofstream(store.LevelFile(3)) << "// name: \x01"
                                       "bad\n#1 E20\n";
  std::vector<std::string> problems;
  std::vector<PlayerLevel> listed = store.List(&problems);
  EXPECT_TRUE(problems.empty());
  ASSERT_EQ(listed.size(), 3u);
  EXPECT_EQ(listed[0].name, GeneratedLevelName(1));
  EXPECT_EQ(listed[1].name, "My first one");
  EXPECT_EQ(listed[2].name, GeneratedLevelName(3));
}

TEST(LevelNamesTest, CleansNamesAndGeneratesOthers) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"Quiet Comet", "Quiet Comet"},
      {"  two   blanks\t", "two blanks"},
      {"", ""},
      {"   ", ""},
      {"tab\x01"
       "control",
       ""},
      {std::string(kMaxLevelName, 'a'), std::string(kMaxLevelName, 'a')},
      {std::string(kMaxLevelName + 1, 'a'), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(CleanLevelName(c.in), c.out) << c.in;
  // NAME steps through names of the level's own; a name of the player's gives the first.
  std::string first = GeneratedLevelName(5), next = NextLevelName(5, first);
  EXPECT_NE(next, first);
  EXPECT_EQ(NextLevelName(5, "typed by hand"), first);
  for (int id = 1; id < 200; ++id) {
    EXPECT_EQ(CleanLevelName(GeneratedLevelName(id, id % 7)), GeneratedLevelName(id, id % 7));
  }
}

}  // namespace
}  // namespace game
