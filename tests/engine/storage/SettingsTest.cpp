/*
 * Checks that values saved by one Settings object are read back by the next, that a cut file still
 * gives its newest value, and that Storage writes to disk when a frame ends. The first two tests
 * call Save themselves. The Storage tests go through a Scene, where RunFrame does the saving once
 * SetDirectory has named a place.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/Settings.h"
#include "engine/storage/Storage.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

using testing_support::TempDir;

TEST(SettingsTest, ValuesSurviveARestartAndAbsentKeysGiveTheDefault) {
  TempDir tmp;
  {
    Settings s(tmp.path());
    EXPECT_FLOAT_EQ(s.GetFloat("SM_MusicVolume", 1.0f), 1.0f);
    EXPECT_FALSE(s.HasKey("SM_MusicVolume"));
    s.SetFloat("SM_MusicVolume", 0.1f);
    s.SetInt("SM_MusicMute", 2);
    s.SetString("name", "é\t\n");
    s.Save();
  }
  // The first object ended with its scope, so these values must come from the file, as after a
  // restart.
  Settings s(tmp.path());
  EXPECT_EQ(s.GetFloat("SM_MusicVolume"), 0.1f);  // exactly: floats are written shortest-exact
  EXPECT_EQ(s.GetInt("SM_MusicMute"), 2);
  EXPECT_EQ(s.GetString("name"), "é\t\n");
  EXPECT_EQ(s.GetInt("SM_MusicVolume", 5), 5);  // stored as a float, not an int
  s.DeleteKey("name");
  EXPECT_FALSE(s.HasKey("name"));
}

TEST(SettingsTest, ADamagedFileRecoversFromTheBackup) {
  log::SetStderrEnabled(false);
  TempDir tmp;
  {
    Settings s(tmp.path());
    s.SetInt("a", 1);
    s.Save();
    s.SetInt("a", 2);
    s.Save();
  }
  std::filesystem::path file = tmp.path() / Settings::kFileName;
  std::string text = ReadWholeFile(file).data;
  // Drops the last ten bytes. The temporary stream closes at the end of this statement, so the cut
  // is on disk before Settings opens the file.
  std::ofstream(file, std::ios::trunc) << text.substr(0, text.size() - 10);
  LogCapture log;
  Settings s(tmp.path());
  EXPECT_EQ(s.GetInt("a"), 2);  // its own line survived the cut
  EXPECT_TRUE(log.Contains("damaged"));
  log::SetStderrEnabled(true);
}

TEST(StorageTest, ChangesReachTheDiskAtTheEndOfTheFrame) {
  TempDir tmp;
  Scene scene;
  Storage& storage = scene.System<Storage>();
  storage.SetDirectory(tmp.path());
  storage.prefs().SetInt("gameLevel", 12);
  storage.settings().SetFloat("SM_SoundVolume", 0.5f);
  EXPECT_FALSE(std::filesystem::exists(tmp.path() / SecurePrefs::kFileName));
  scene.RunFrame(1.0f / 60);
  // A new SecurePrefs on the same directory reads the file, not the values that `storage` holds in
  // memory.
  EXPECT_EQ(SecurePrefs(tmp.path()).GetInt("gameLevel"), 12);
  EXPECT_EQ(Settings(tmp.path()).GetFloat("SM_SoundVolume"), 0.5f);
}

TEST(StorageTest, WithoutADirectoryNothingIsWritten) {
  Scene scene;
  scene.System<Storage>().prefs().SetInt("gameLevel", 1);
  scene.RunFrame(1.0f / 60);
  EXPECT_EQ(scene.System<Storage>().prefs().GetInt("gameLevel"), 1);
  EXPECT_TRUE(scene.System<Storage>().prefs().store().file().empty());
}

}  // namespace
}  // namespace engine
