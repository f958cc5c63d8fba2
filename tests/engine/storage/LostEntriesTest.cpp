// Entries the store could not read from either copy: named once, so the player can be told, and
// alone in being lost; damage that the backup makes good, or that hit a line's key, loses none.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>

#include "engine/log/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/SecurePrefs.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

std::string ReadText(const std::filesystem::path& p) { return ReadWholeFile(p).data; }
void WriteText(const std::filesystem::path& p, const std::string& data) {
  std::ofstream(p, std::ios::binary | std::ios::trunc) << data;
}

// The line of `key`, as the file holds it.
size_t LineOf(const std::string& text, const std::string& key) {
  size_t at = text.find("\n" + key + "\t");
  EXPECT_NE(at, std::string::npos) << key;
  return at + 1;
}
// The entry's value changed in place: its line stays whole, its tag no longer fits.
std::string DamageValue(std::string text, const std::string& key) {
  size_t value = text.find('\t', text.find('\t', LineOf(text, key)) + 1) + 1;
  text[value] = text[value] == '7' ? '8' : '7';
  return text;
}
// The entry's key changed: the line names a key the store never had.
std::string DamageKey(std::string text, const std::string& key) {
  text[LineOf(text, key) + 2] ^= 0x01;
  return text;
}
std::string WithoutLine(std::string text, const std::string& key) {
  size_t at = LineOf(text, key);
  return text.erase(at, text.find('\n', at) + 1 - at);
}

TEST(LostEntriesTest, AnEntryLostFromBothCopiesIsNamedOnceAndItsNeighboursStillLoad) {
  log::SetStderrEnabled(false);
  const std::map<std::string, int> stored = {
      {"gameLevel", 4}, {"levelBest4", 512}, {"levelData4", 2}, {"levelTries4", 3}};
  using Damage = std::function<void(std::string& file, std::string& backup)>;
  struct Case {
    const char* what;
    Damage damage;
    std::vector<std::string> lost;
  };
  const Case cases[] = {
      {"the file's entry, the backup's sound",
       [](std::string& f, std::string&) { f = DamageValue(f, "levelBest4"); },
       {}},
      {"both copies' entry",
       [](std::string& f, std::string& b) {
         f = DamageValue(f, "levelBest4");
         b = DamageValue(b, "levelBest4");
       },
       {"levelBest4"}},
      {"the file's entry, no backup",
       [](std::string& f, std::string& b) {
         f = DamageValue(f, "levelData4");
         b.clear();
       },
       {"levelData4"}},
      {"two entries of both copies",
       [](std::string& f, std::string& b) {
         f = DamageValue(DamageValue(f, "levelTries4"), "gameLevel");
         b = DamageValue(DamageValue(b, "levelTries4"), "gameLevel");
       },
       {"gameLevel", "levelTries4"}},
      {"the file's key, the backup's sound",
       [](std::string& f, std::string&) { f = DamageKey(f, "levelBest4"); },
       {}},
      {"a line lost from the file, the backup's entry damaged",
       [](std::string& f, std::string& b) {
         f = WithoutLine(f, "levelBest4");
         b = DamageValue(b, "levelBest4");
       },
       {"levelBest4"}},
      {"the file's entry damaged, the backup cut off before it",
       [](std::string& f, std::string& b) {
         f = DamageValue(f, "levelTries4");
         b = b.substr(0, LineOf(b, "levelData4"));
       },
       {"levelTries4"}},
  };
  for (const Case& c : cases) {
    testing_support::TempDir tmp;
    const std::filesystem::path file = tmp.path() / SecurePrefs::kFileName;
    const std::filesystem::path backup = tmp.path() / "prefs.dat.bak";
    {
      SecurePrefs p(tmp.path());
      for (const auto& [key, value] : stored) p.SetInt(key, value);
      p.SetString("levelBestClear4", "press 1 2 3");
      ASSERT_TRUE(p.Save());
    }
    std::string f = ReadText(file), b = ReadText(backup);
    c.damage(f, b);
    WriteText(file, f);
    if (b.empty()) {
      std::filesystem::remove(backup);
    } else {
      WriteText(backup, b);
    }

    SecurePrefs p(tmp.path());
    EXPECT_EQ(p.TakeLostKeys(), c.lost) << c.what;
    EXPECT_TRUE(p.TakeLostKeys().empty()) << c.what;
    for (const auto& [key, value] : stored) {
      bool lost = std::ranges::find(c.lost, key) != c.lost.end();
      EXPECT_EQ(p.GetInt(key, -1), lost ? -1 : value) << c.what << ": " << key;
    }
    EXPECT_EQ(p.GetString("levelBestClear4"), "press 1 2 3") << c.what;

    // Saved, the loss is settled: the next start finds nothing damaged and names nothing.
    ASSERT_TRUE(p.Save());
    SecurePrefs again(tmp.path());
    EXPECT_TRUE(again.TakeLostKeys().empty()) << c.what;
    for (const std::string& key : c.lost) EXPECT_FALSE(again.HasKey(key)) << c.what;
  }
  log::SetStderrEnabled(true);
}

}  // namespace
}  // namespace engine
