// Files of the data directory that are not what they seem: a FIFO, a huge sparse file or a
// directory in place of each stored file. Opening never waits and never reads a huge file;
// the stored values still come through (from the file's twin where it is the one replaced),
// and what is not a store file is never written over.
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/SecurePrefs.h"
#include "engine/storage/Settings.h"
#include "tests/support/FaultyFileCalls.h"
#include "tests/support/OddFiles.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing_support::OddFile;

std::string OddReason(OddFile kind) {
  return kind == OddFile::Oversized ? "is 4294967296 bytes, more than the"
                                    : "is not a regular file";
}

void SaveOddFilesFixture(const fs::path& dir) {
  SecurePrefs p(dir);
  p.SetInt("levelData0", 2);
  p.SetInt("gameLevel", 5);
  ASSERT_TRUE(p.Save());
  Settings s(dir);
  s.SetFloat("SM_MusicVolume", 0.25f);
  ASSERT_TRUE(s.Save());
}

TEST(OddFilesTest, EveryStoredFileReplacedByAFifoAHugeFileOrADirectory) {
  log::SetStderrEnabled(false);
  struct Case {
    const char* file;
    bool read;  // read at every start, so its trouble is told
  };
  const Case cases[] = {{"prefs.dat", true},    {"prefs.dat.bak", false},
                        {"prefs.key", true},    {"prefs.key.bak", false},
                        {"settings.dat", true}, {"settings.dat.bak", false}};
  for (const Case& c : cases) {
    for (OddFile kind : {OddFile::Fifo, OddFile::Oversized, OddFile::Directory}) {
      SCOPED_TRACE(std::string(c.file) + " as " + testing_support::OddFileName(kind));
      testing_support::TempDir tmp;
      const fs::path dir = tmp.path() / "data", odd = dir / c.file;
      SaveOddFilesFixture(dir);
      ASSERT_TRUE(testing_support::PutOddFile(odd, kind));
      const fs::file_type type = fs::symlink_status(odd).type();

      testing_support::HangGuard guard(20);
      LogCapture log;
      SecurePrefs p(dir);
      Settings s(dir);
      EXPECT_EQ(p.GetInt("levelData0"), 2);
      EXPECT_EQ(p.GetInt("gameLevel"), 5);
      EXPECT_EQ(s.GetFloat("SM_MusicVolume"), 0.25f);
      if (c.read) {
        EXPECT_TRUE(log.Contains(odd.string())) << "the file is not named";
        EXPECT_TRUE(log.Contains(OddReason(kind))) << "the reason is not said";
      }
      p.SetInt("gameLevel", 6);
      s.SetFloat("SM_MusicVolume", 0.5f);
      p.Save();
      s.Save();
      if (c.read) {
        EXPECT_EQ(fs::symlink_status(odd).type(), type) << "written over";
      }
      SecurePrefs again(dir);
      EXPECT_EQ(again.GetInt("levelData0"), 2);
    }
  }
  log::SetStderrEnabled(true);
}

// The cap is checked on the size the system gives, before any read: a huge file costs nothing.
TEST(OddFilesTest, AFileOverItsCapIsRefusedWithItsSizeAndNothingIsRead) {
  testing_support::TempDir tmp;
  const fs::path huge = tmp.path() / "huge";
  ASSERT_TRUE(testing_support::PutOddFile(huge, OddFile::Oversized));
  testing_support::FaultyFileCalls calls;
  int reads = 0;
  calls.rule = [&](std::string_view call, std::string_view) {
    reads += call == "read";
    return 0;
  };
  FileRead r = ReadWholeFile(huge, 1024, calls);
  EXPECT_TRUE(r.exists);
  EXPECT_EQ(r.error,
            "\"" + huge.string() + "\" is 4294967296 bytes, more than the 1024 allowed; not read");
  EXPECT_TRUE(r.data.empty());
  EXPECT_EQ(reads, 0);

  const fs::path small = tmp.path() / "small";
  ASSERT_TRUE(WriteFileAtomically(small, std::string(1024, 'x')).empty());
  EXPECT_EQ(ReadWholeFile(small, 1024).data.size(), 1024u);  // the cap itself is allowed
  EXPECT_NE(ReadWholeFile(small, 1023).error.find("1024 bytes, more than the 1023"),
            std::string::npos);
}

}  // namespace
}  // namespace engine
