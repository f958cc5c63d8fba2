// Entries the store could not read from either copy: named once, so the player can be told, and
// alone in being lost; damage that the backup makes good, or that hit a line's key, loses none.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

#include "engine/log/Log.h"
#include "engine/storage/SecurePrefs.h"
#include "tests/support/StoreDamage.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

using testing_support::DamageEntryKey;
using testing_support::DamageEntryValue;
using testing_support::EntryLine;
using testing_support::ReadStoreFile;
using testing_support::WithoutEntryLine;
using testing_support::WriteStoreFile;

// Each case saves a sound pair of files, damages their text in memory, writes it back and opens a
// new store on the result. A key is lost only when neither copy yields its value; the entries a
// case leaves alone must read as they were saved.
TEST(LostEntriesTest, AnEntryLostFromBothCopiesIsNamedOnceAndItsNeighboursStillLoad) {
  log::SetStderrEnabled(false);
  const std::map<std::string, int> stored = {
      {"gameLevel", 4}, {"levelBest4", 512}, {"levelData4", 2}, {"levelTries4", 3}};
  using Damage = std::function<void(std::string & file, std::string & backup)>;
  struct Case {
    const char* what;
    Damage damage;
    // Compared as a whole vector, so the order counts as well as the keys: gameLevel is expected
    // before levelTries4 although levelTries4 is damaged first.
    std::vector<std::string> lost;
  };
  const Case cases[] = {
      {"the file's entry, the backup's sound",
       [](std::string& f, std::string&) { f = DamageEntryValue(f, "levelBest4"); },
       {}},
      {"both copies' entry",
       [](std::string& f, std::string& b) {
         f = DamageEntryValue(f, "levelBest4");
         b = DamageEntryValue(b, "levelBest4");
       },
       {"levelBest4"}},
      {"the file's entry, no backup",
       [](std::string& f, std::string& b) {
         f = DamageEntryValue(f, "levelData4");
         // An empty string stands for no backup at all: the loop below then removes the file
         // instead of writing an empty one.
         b.clear();
       },
       {"levelData4"}},
      {"two entries of both copies",
       [](std::string& f, std::string& b) {
         f = DamageEntryValue(DamageEntryValue(f, "levelTries4"), "gameLevel");
         b = DamageEntryValue(DamageEntryValue(b, "levelTries4"), "gameLevel");
       },
       {"gameLevel", "levelTries4"}},
      {"the file's key, the backup's sound",
       [](std::string& f, std::string&) { f = DamageEntryKey(f, "levelBest4"); },
       {}},
      {"a line lost from the file, the backup's entry damaged",
       [](std::string& f, std::string& b) {
         // With its line gone from the file, the damaged entry in the backup is the last trace of
         // levelBest4, and that is enough for it to be named.
         f = WithoutEntryLine(f, "levelBest4");
         b = DamageEntryValue(b, "levelBest4");
       },
       {"levelBest4"}},
      {"the file's entry damaged, the backup cut off before it",
       [](std::string& f, std::string& b) {
         f = DamageEntryValue(f, "levelTries4");
         // The cut falls where the line of levelData4 begins, so that line goes and levelTries4
         // after it. levelData4 still loads from the file, while levelTries4 has only its damaged
         // copy left.
         b = b.substr(0, EntryLine(b, "levelData4"));
       },
       {"levelTries4"}},
  };
  for (const Case& c : cases) {
    testing_support::TempDir tmp;
    const std::filesystem::path file = tmp.path() / SecurePrefs::kFileName;
    const std::filesystem::path backup = tmp.path() / "prefs.dat.bak";
    {
      // The block ends this store before its files are read and changed.
      SecurePrefs p(tmp.path());
      for (const auto& [key, value] : stored) p.SetInt(key, value);
      p.SetString("levelBestClear4", "press 1 2 3");
      ASSERT_TRUE(p.Save());
    }
    std::string f = ReadStoreFile(file), b = ReadStoreFile(backup);
    c.damage(f, b);
    WriteStoreFile(file, f);
    if (b.empty()) {
      std::filesystem::remove(backup);
    } else {
      WriteStoreFile(backup, b);
    }

    SecurePrefs p(tmp.path());
    EXPECT_EQ(p.TakeLostKeys(), c.lost) << c.what;
    EXPECT_TRUE(p.TakeLostKeys().empty()) << c.what;
    for (const auto& [key, value] : stored) {
      bool lost = std::ranges::find(c.lost, key) != c.lost.end();
      // No stored value is -1, so reading -1 means that the key is absent.
      EXPECT_EQ(p.GetInt(key, -1), lost ? -1 : value) << c.what << ": " << key;
    }
    EXPECT_EQ(p.GetString("levelBestClear4"), "press 1 2 3") << c.what;

    // Saved, the loss is settled: the next start finds nothing damaged and names nothing.
    ASSERT_TRUE(p.Save());
    SecurePrefs again(tmp.path());
    EXPECT_TRUE(again.TakeLostKeys().empty()) << c.what;
    // The save leaves a lost key out rather than storing a default for it.
    for (const std::string& key : c.lost) EXPECT_FALSE(again.HasKey(key)) << c.what;
  }
  log::SetStderrEnabled(true);
}

}  // namespace
}  // namespace engine
