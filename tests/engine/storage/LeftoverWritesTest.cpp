// The temporary files a killed writer leaves, told from everything else a data directory holds.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/storage/AtomicFile.h"
#include "engine/storage/LeftoverWrites.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

// A name counts only as a non-empty target, then .tmp or .new, then two numbers, all joined by
// dots. Among the refused rows, a.tmp.x.2 has a letter for a number, a.tmp.1. has an empty second
// number and a.old.1.2 has another tag.
TEST(LeftoverWritesTest, OnlyTheTemporaryNamesOfACrashSafeWrite) {
  struct Case {
    std::string name;
    bool leftover;
  };
  // The first row asks the writer's own function for a name, so a change to how temporary names
  // are built fails here unless the recogniser follows it.
  for (const Case& c : std::vector<Case>{
           {TemporaryNameFor("progress.dat", ".tmp").string(), true},
           {"settings.dat.tmp.12.34", true},
           {"prefs.key.new.5.6", true},
           {"prefs.key.new.5.6.tmp.5.6", true},  // the key's own temporary file, written safely
           {"settings.dat", false},
           {"settings.dat.bak", false},
           {"notes.tmp", false},
           {".tmp.1.2", false},  // nothing that it was written for
           {"a.tmp.12", false},
           {"a.tmp.x.2", false},
           {"a.tmp.1.", false},
           {"a.old.1.2", false},
           {"level.txt.damaged", false},
       }) {
    EXPECT_EQ(IsLeftoverWriteName(c.name), c.leftover) << c.name;
  }
}

TEST(LeftoverWritesTest, RemovesThemInTheDirectoryAndItsFoldersOnly) {
  testing_support::TempDir tmp;
  namespace fs = std::filesystem;
  auto touch = [](const fs::path& p) { std::ofstream(p) << "x"; };
  fs::create_directories(tmp.path() / "levels" / "deeper");
  touch(tmp.path() / "settings.dat");
  touch(tmp.path() / "settings.dat.tmp.1.2");
  touch(tmp.path() / "levels" / "level_1.txt");
  touch(tmp.path() / "levels" / "level_1.txt.tmp.3.4");
  touch(tmp.path() / "levels" / "deeper" / "kept.tmp.5.6");  // below where the stores write
  fs::create_directory(tmp.path() / "folder.tmp.7.8");       // a folder is never taken
  // The link's name matches and its target is a regular file, so a check that followed links would
  // take it for a leftover.
  fs::create_symlink(tmp.path() / "settings.dat", tmp.path() / "link.tmp.9.9");

  LeftoverSweep sweep = RemoveLeftoverWrites(tmp.path());
  EXPECT_TRUE(sweep.errors.empty());
  // Five names here have the leftover form, and two of them go: settings.dat.tmp.1.2 and
  // levels/level_1.txt.tmp.3.4.
  EXPECT_EQ(sweep.removed, 2);
  EXPECT_TRUE(fs::exists(tmp.path() / "settings.dat"));
  EXPECT_FALSE(fs::exists(tmp.path() / "settings.dat.tmp.1.2"));
  EXPECT_TRUE(fs::exists(tmp.path() / "levels" / "level_1.txt"));
  EXPECT_FALSE(fs::exists(tmp.path() / "levels" / "level_1.txt.tmp.3.4"));
  EXPECT_TRUE(fs::exists(tmp.path() / "levels" / "deeper" / "kept.tmp.5.6"));
  EXPECT_TRUE(fs::is_directory(tmp.path() / "folder.tmp.7.8"));
  EXPECT_TRUE(fs::is_symlink(tmp.path() / "link.tmp.9.9"));

  // A directory that does not exist comes back as one error naming it. The size is asserted first
  // because errors[0] is read next.
  LeftoverSweep missing = RemoveLeftoverWrites(tmp.path() / "nowhere");
  ASSERT_EQ(missing.errors.size(), 1u);
  EXPECT_NE(missing.errors[0].find("nowhere"), std::string::npos) << missing.errors[0];
}

}  // namespace
}  // namespace engine
