#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <map>

#include "engine/log/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/SecurePrefs.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

using testing_support::TempDir;

std::string Read(const std::filesystem::path& p) { return ReadWholeFile(p).data; }
void Write(const std::filesystem::path& p, const std::string& data) {
  std::ofstream(p, std::ios::binary | std::ios::trunc) << data;
}
mode_t Mode(const std::filesystem::path& p) {
  struct stat st {};
  stat(p.c_str(), &st);
  return st.st_mode & 0777;
}

class SecurePrefsTest : public ::testing::Test {
 protected:
  void SetUp() override { log::SetStderrEnabled(false); }
  void TearDown() override { log::SetStderrEnabled(true); }
  std::filesystem::path dir() const { return tmp.path() / "data"; }
  std::filesystem::path file() const { return dir() / SecurePrefs::kFileName; }
  TempDir tmp;
};

TEST_F(SecurePrefsTest, FirstStartMakesAnOwnerOnlyKeyAndReadsBackEveryType) {
  {
    SecurePrefs p(dir());
    ASSERT_TRUE(p.error().empty()) << p.error();
    EXPECT_FALSE(p.HasKey("gameLevel"));
    EXPECT_EQ(p.GetInt("gameLevel", 7), 7);
    p.SetInt("gameLevel", -42);
    p.SetBool("soundOn", false);
    p.SetString("blob", std::string("a\0b\tc\n", 6));
    p.SetString("odd key\t%\n", "x");
    ASSERT_TRUE(p.Save());
  }
  EXPECT_EQ(Mode(dir()), 0700u);
  EXPECT_EQ(Mode(dir() / SecurePrefs::kKeyFileName), 0600u);
  EXPECT_EQ(Mode(file()), 0600u);
  EXPECT_EQ(std::filesystem::file_size(dir() / SecurePrefs::kKeyFileName), 32u);

  SecurePrefs again(dir());
  EXPECT_EQ(again.GetInt("gameLevel"), -42);
  EXPECT_TRUE(again.HasKey("soundOn"));
  EXPECT_FALSE(again.GetBool("soundOn", true));
  EXPECT_EQ(again.GetString("blob"), std::string("a\0b\tc\n", 6));
  EXPECT_EQ(again.GetString("odd key\t%\n"), "x");
  // A key stored with another type reads as absent for this one.
  EXPECT_EQ(again.GetBool("gameLevel", true), true);
}

TEST_F(SecurePrefsTest, AnEditedEntryReadsAsAbsentAndTheOthersKeepTheirValues) {
  {
    SecurePrefs p(dir());
    p.SetInt("gameLevel", 3);
    p.SetInt("levelData5", 1);
    p.SetInt("levelData6", 0);
    p.SetBool("soundOn", true);
    p.Save();
  }
  std::string text = Read(file());
  size_t at = text.find("levelData5\ti\t1\t");
  ASSERT_NE(at, std::string::npos) << text;
  text[at + 13] = '2';  // the player "clears" level 5 in a text editor
  Write(file(), text);

  LogCapture log;
  SecurePrefs p(dir());
  EXPECT_FALSE(p.HasKey("levelData5"));
  EXPECT_EQ(p.GetInt("levelData5", -1), -1);
  EXPECT_EQ(p.GetInt("gameLevel"), 3);
  EXPECT_EQ(p.GetInt("levelData6", -1), 0);
  EXPECT_TRUE(p.GetBool("soundOn"));
  EXPECT_TRUE(log.Contains("\"levelData5\""));
}

TEST_F(SecurePrefsTest, NoKeyIsBuiltIn) {
  // A file made under one data directory's key does not verify under another's.
  {
    SecurePrefs p(dir());
    p.SetInt("gameLevel", 9);
    p.Save();
  }
  std::filesystem::path other = tmp.path() / "other";
  { SecurePrefs fresh(other); }
  std::filesystem::copy_file(file(), other / SecurePrefs::kFileName);
  SecurePrefs p(other);
  EXPECT_FALSE(p.HasKey("gameLevel"));
}

TEST_F(SecurePrefsTest, ADamagedKeyFileIsSetAsideAndReplaced) {
  { SecurePrefs p(dir()); }
  Write(dir() / SecurePrefs::kKeyFileName, "short");
  LogCapture log;
  SecurePrefs p(dir());
  EXPECT_TRUE(p.error().empty());
  EXPECT_EQ(std::filesystem::file_size(dir() / SecurePrefs::kKeyFileName), 32u);
  EXPECT_TRUE(std::filesystem::exists(dir() / "prefs.key.damaged"));
  EXPECT_TRUE(log.Contains("damaged"));
}

TEST_F(SecurePrefsTest, AnUnusableDirectoryKeepsTheStoreInMemory) {
  Write(tmp.path() / "plainfile", "x");
  SecurePrefs p(tmp.path() / "plainfile");
  EXPECT_NE(p.error().find("not a directory"), std::string::npos) << p.error();
  p.SetInt("a", 1);
  EXPECT_EQ(p.GetInt("a"), 1);
  EXPECT_TRUE(p.Save());
}

// Two complete saves: the backup holds the first, the file the second.
class DamageTest : public SecurePrefsTest {
 protected:
  void SetUp() override {
    SecurePrefsTest::SetUp();
    SecurePrefs p(dir());
    for (auto& [k, v] : older) p.SetInt(k, v);
    p.Save();
    for (auto& [k, v] : newer) p.SetInt(k, v);
    p.Save();
    good = Read(file());
    ASSERT_EQ(Read(dir() / "prefs.dat.bak").find("gameLevel\ti\t4\t") != std::string::npos, true);
  }
  // Every key reads as its newer value, its older value, or absent; anything short of the
  // newer value was logged.
  void ExpectSound(const std::string& damaged, bool absentAllowed, const std::string& what) {
    Write(file(), damaged);
    LogCapture log;
    SecurePrefs p(dir());
    bool allNewer = true;
    for (auto& [k, v] : newer) {
      int got = p.GetInt(k, -1);
      bool ok = got == v || got == older.at(k) || (absentAllowed && got == -1);
      ASSERT_TRUE(ok) << what << ": " << k << " = " << got;
      allNewer = allNewer && got == v;
    }
    if (!allNewer) {
      EXPECT_FALSE(log.Lines().empty()) << what;
    }
  }
  std::map<std::string, int> older{{"gameLevel", 4}, {"levelData0", 2}, {"levelData1", 1}};
  std::map<std::string, int> newer{{"gameLevel", 5}, {"levelData0", 2}, {"levelData1", 2}};
  std::string good;
};

TEST_F(DamageTest, EverySingleBitFlipIsHandled) {
  for (size_t i = 0; i < good.size(); ++i) {
    for (int bit = 0; bit < 8; ++bit) {
      std::string damaged = good;
      damaged[i] = static_cast<char>(damaged[i] ^ (1 << bit));
      ExpectSound(damaged, true, "byte " + std::to_string(i) + " bit " + std::to_string(bit));
    }
  }
}

TEST_F(DamageTest, EveryTruncationRecoversOverTheBackup) {
  for (size_t n = 0; n < good.size(); ++n) {
    ExpectSound(good.substr(0, n), false, "cut at " + std::to_string(n));
  }
}

TEST_F(DamageTest, AMissingFileIsRestoredFromTheBackupAndTheDamagedOneNeverBecomesIt) {
  std::filesystem::remove(file());
  {
    SecurePrefs p(dir());
    EXPECT_EQ(p.GetInt("gameLevel"), 4);
    p.Save();  // writes the recovered entries back
  }
  EXPECT_TRUE(std::filesystem::exists(file()));
  Write(file(), good.substr(0, good.size() / 2));
  {
    SecurePrefs p(dir());
    p.SetInt("gameLevel", 6);
    p.Save();
  }
  // The cut file was not kept as the backup: it still holds the older complete save.
  std::filesystem::remove(file());
  SecurePrefs p(dir());
  EXPECT_EQ(p.GetInt("gameLevel"), 4);
  EXPECT_EQ(p.GetInt("levelData1"), 1);
}

}  // namespace
}  // namespace engine
