#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <map>

#include "engine/log/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/SecurePrefs.h"
#include "tests/support/FaultyFileCalls.h"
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

TEST_F(SecurePrefsTest, AnEditedEntryTakesItsValueFromTheBackupOrElseReadsAsAbsent) {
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
  for (bool withBackup : {true, false}) {
    if (!withBackup) std::filesystem::remove(dir() / "prefs.dat.bak");
    Write(file(), text);
    LogCapture log;
    SecurePrefs p(dir());
    EXPECT_EQ(p.GetInt("levelData5", -1), withBackup ? 1 : -1);
    EXPECT_EQ(p.GetInt("gameLevel"), 3);
    EXPECT_EQ(p.GetInt("levelData6", -1), 0);
    EXPECT_TRUE(p.GetBool("soundOn"));
    EXPECT_TRUE(log.Contains(withBackup ? "recovered from its backup" : "\"levelData5\""));
  }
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

// Every way the key can be spoilt, one at a time: its backup opens the progress again.
TEST_F(SecurePrefsTest, ADamagedOrLostKeyIsRestoredFromItsBackup) {
  {
    SecurePrefs p(dir());
    p.SetInt("levelData0", 2);
    p.Save();
  }
  const std::filesystem::path key = dir() / SecurePrefs::kKeyFileName;
  const std::string good = Read(key);
  ASSERT_EQ(Read(dir() / "prefs.key.bak"), good);
  std::string flipped = good;
  flipped[17] = static_cast<char>(flipped[17] ^ 4);
  const std::pair<const char*, std::string> damages[] = {
      {"a flipped bit", flipped}, {"cut", good.substr(0, 31)}, {"emptied", ""}, {"deleted", "-"}};
  for (const auto& [what, damaged] : damages) {
    if (damaged == "-") {
      std::filesystem::remove(key);
    } else {
      Write(key, damaged);
    }
    LogCapture log;
    SecurePrefs p(dir());
    EXPECT_EQ(p.GetInt("levelData0"), 2) << what;
    EXPECT_EQ(Read(key), good) << what;
    EXPECT_TRUE(log.Contains("restored from its backup")) << what;
    EXPECT_TRUE(p.TakeNotice().empty()) << what;
  }
}

TEST_F(SecurePrefsTest, WithNoKeyThatOpensItTheProgressIsSetAsideAndThePlayerTold) {
  {
    SecurePrefs p(dir());
    p.SetInt("levelData0", 2);
    p.Save();
  }
  const std::string progress = Read(file());
  Write(dir() / SecurePrefs::kKeyFileName, "short");
  std::filesystem::remove(dir() / "prefs.key.bak");
  {
    LogCapture log;
    SecurePrefs p(dir());
    EXPECT_TRUE(p.error().empty()) << p.error();
    EXPECT_FALSE(p.HasKey("levelData0"));
    EXPECT_EQ(p.TakeNotice(), "saved progress could not be opened: starting afresh");
    EXPECT_TRUE(p.TakeNotice().empty());  // once
    EXPECT_TRUE(log.Contains("set aside"));
    p.SetInt("levelData0", 1);
    p.Save();
  }
  // Nothing was deleted: the old files keep their bytes beside the new ones.
  EXPECT_EQ(Read(dir() / "prefs.dat.unreadable"), progress);
  EXPECT_EQ(Read(dir() / "prefs.dat.bak.unreadable"), progress);
  EXPECT_EQ(Read(dir() / "prefs.key.damaged"), "short");
  EXPECT_EQ(std::filesystem::file_size(dir() / SecurePrefs::kKeyFileName), 32u);
  SecurePrefs again(dir());
  EXPECT_EQ(again.GetInt("levelData0"), 1);
  EXPECT_TRUE(again.TakeNotice().empty());
}

TEST_F(SecurePrefsTest, AnUnusableDirectoryKeepsTheStoreInMemory) {
  Write(tmp.path() / "plainfile", "x");
  SecurePrefs p(tmp.path() / "plainfile");
  EXPECT_NE(p.error().find("not a directory"), std::string::npos) << p.error();
  p.SetInt("a", 1);
  EXPECT_EQ(p.GetInt("a"), 1);
  EXPECT_TRUE(p.Save());
}

// A file that is there but cannot be read may hold the newest progress: it is never
// replaced, and saving resumes only once it reads as what the session started from.
TEST_F(SecurePrefsTest, AFileThatCannotBeReadIsNeverWrittenOver) {
  {
    SecurePrefs p(dir());
    p.SetInt("levelData0", 1);
    p.Save();
  }
  const std::string older = Read(file());
  {
    SecurePrefs p(dir());
    p.SetInt("levelData0", 2);  // the newest clear
    p.Save();
  }
  const std::string newer = Read(file());
  for (bool staleBackup : {true, false}) {
    Write(dir() / "prefs.dat.bak", staleBackup ? older : newer);
    testing_support::FaultyFileCalls calls;
    int opens = 0;  // both reads while the store opens fail, the later ones read
    calls.rule = [&](std::string_view call, std::string_view path) {
      bool fail = call == "open" && path == file().string() && opens++ < 2;
      return fail ? EIO : 0;
    };
    LogCapture log;
    SecurePrefs p(dir(), calls);
    EXPECT_EQ(p.GetInt("levelData0"), staleBackup ? 1 : 2);  // plays from the backup
    EXPECT_EQ(p.TakeNotice(), "saved progress could not be read: progress is not saved");
    p.SetInt("gameLevel", 3);
    EXPECT_EQ(p.Save(), !staleBackup);  // the file reads again: as the backup, or newer
    EXPECT_TRUE(log.Contains("Input/output error"));
    EXPECT_EQ(SecurePrefs(dir()).GetInt("levelData0"), 2);
    EXPECT_EQ(SecurePrefs(dir()).GetInt("gameLevel"), staleBackup ? 0 : 3);
  }
}

TEST_F(SecurePrefsTest, AFullDiskIsToldOnceAndTheNextSaveTriesAgain) {
  { SecurePrefs(dir()).Save(); }
  testing_support::FaultyFileCalls calls;
  bool full = true;
  calls.rule = [&](std::string_view call, std::string_view) {
    return full && call == "write" ? ENOSPC : 0;
  };
  LogCapture log;
  SecurePrefs p(dir(), calls);
  p.SetInt("levelData0", 2);
  for (int frame = 0; frame < 100; ++frame) EXPECT_FALSE(p.Save());
  p.SetInt("levelData1", 1);  // the next save
  EXPECT_FALSE(p.Save());
  int told = 0;
  for (const auto& line : log.Lines())
    told += line.text.find("could not save") != std::string::npos;
  EXPECT_EQ(told, 1);
  EXPECT_EQ(p.TakeNotice(), "progress could not be saved");
  EXPECT_TRUE(p.TakeNotice().empty());
  EXPECT_FALSE(SecurePrefs(dir()).HasKey("levelData0"));  // what was on disk is still there

  full = false;  // space again
  p.SetInt("gameLevel", 1);
  EXPECT_TRUE(p.Save());
  SecurePrefs again(dir());
  EXPECT_EQ(again.GetInt("levelData0"), 2);
  EXPECT_EQ(again.GetInt("levelData1"), 1);
}

// Two complete saves. The backup is written with the file, so it holds the second too; with
// `staleBackup` it keeps the first, as a stop between writing the file and its backup leaves it.
class DamageTest : public SecurePrefsTest {
 protected:
  void Prepare(bool staleBackup) {
    std::filesystem::remove_all(dir());
    SecurePrefs p(dir());
    for (auto& [k, v] : older) p.SetInt(k, v);
    p.Save();
    std::string first = Read(file());
    for (auto& [k, v] : newer) p.SetInt(k, v);
    p.Save();
    good = Read(file());
    ASSERT_EQ(Read(dir() / "prefs.dat.bak"), good);
    if (staleBackup) Write(dir() / "prefs.dat.bak", first);
    stale = staleBackup;
  }
  // Every key reads as its newer value, or with a stale backup its older one; anything short
  // of the newer value was logged.
  void ExpectSound(const std::string& damaged, const std::string& what) {
    Write(file(), damaged);
    LogCapture log;
    SecurePrefs p(dir());
    bool allNewer = true;
    for (auto& [k, v] : newer) {
      int got = p.GetInt(k, -1);
      bool ok = got == v || (stale && got == older.at(k));
      ASSERT_TRUE(ok) << what << (stale ? ", stale backup: " : ": ") << k << " = " << got;
      allNewer = allNewer && got == v;
    }
    if (!allNewer) {
      EXPECT_FALSE(log.Lines().empty()) << what;
    }
  }
  std::map<std::string, int> older{{"gameLevel", 4}, {"levelData0", 2}, {"levelData1", 1}};
  std::map<std::string, int> newer{{"gameLevel", 5}, {"levelData0", 2}, {"levelData1", 2}};
  std::string good;
  bool stale = false;
};

TEST_F(DamageTest, EverySingleBitFlipLosesNothing) {
  Prepare(false);
  for (size_t i = 0; i < good.size(); ++i) {
    for (int bit = 0; bit < 8; ++bit) {
      std::string damaged = good;
      damaged[i] = static_cast<char>(damaged[i] ^ (1 << bit));
      ExpectSound(damaged, "byte " + std::to_string(i) + " bit " + std::to_string(bit));
    }
  }
}

TEST_F(DamageTest, EveryTruncationRecoversOverTheBackup) {
  for (bool staleBackup : {false, true}) {
    Prepare(staleBackup);
    for (size_t n = 0; n < good.size(); ++n) {
      ExpectSound(good.substr(0, n), "cut at " + std::to_string(n));
    }
  }
}

TEST_F(DamageTest, AMissingFileIsRestoredFromTheBackupAndADamagedOneNeverBecomesIt) {
  Prepare(false);
  std::filesystem::remove(file());
  {
    SecurePrefs p(dir());
    EXPECT_EQ(p.GetInt("gameLevel"), 5);
    p.Save();  // writes the recovered entries back
  }
  EXPECT_EQ(Read(file()), good);
  Write(file(), good.substr(0, good.size() / 2));
  {
    SecurePrefs p(dir());
    p.SetInt("gameLevel", 6);
    p.Save();
  }
  // The backup holds the recovered entries, never the cut bytes.
  std::filesystem::remove(file());
  SecurePrefs p(dir());
  EXPECT_EQ(p.GetInt("gameLevel"), 6);
  EXPECT_EQ(p.GetInt("levelData1"), 2);
}

}  // namespace
}  // namespace engine
