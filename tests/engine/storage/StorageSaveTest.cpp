// A save that fails (a full disk) is tried again though nothing changes: while frames pass,
// and once more when the scene ends. And a directory that another process writes is read but
// never written.
#include <gtest/gtest.h>

#include <cerrno>

#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/Storage.h"
#include "tests/support/FaultyFileCalls.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

constexpr float kStep = 1.0f / 60;

struct FullDisk {
  testing_support::FaultyFileCalls calls;
  bool full = false;
  int writes = 0;  // tried while full
  FullDisk() {
    calls.rule = [this](std::string_view call, std::string_view) {
      if (!full || call != "write") return 0;
      ++writes;
      return ENOSPC;
    };
  }
};

// The scene's stores in `dir`, written through `disk`, a failed save tried again after
// `retry`.
Storage& StorageOnDisk(Scene& scene, const std::filesystem::path& dir, FullDisk& disk,
                       std::chrono::milliseconds retry) {
  Storage& storage = scene.System<Storage>();
  storage.SetDirectory(dir);
  storage.SetFileCalls(disk.calls);
  storage.SetRetryInterval(retry);
  return storage;
}

// What the next start finds on disk.
int StoredLevel(const std::filesystem::path& dir) { return SecurePrefs(dir).GetInt("levelData0"); }
float StoredVolume(const std::filesystem::path& dir) {
  return Settings(dir).GetFloat("SM_MusicVolume");
}

TEST(StorageSaveTest, AClearMadeOnAFullDiskReachesItOnceThereIsRoomThoughNothingChanges) {
  log::SetStderrEnabled(false);
  testing_support::TempDir tmp;
  FullDisk disk;
  {
    Scene scene;
    // Every frame, so that the test need not wait.
    Storage& storage = StorageOnDisk(scene, tmp.path(), disk, 0ms);
    storage.prefs();
    storage.settings();
    disk.full = true;
    storage.prefs().SetInt("levelData0", 2);  // the clear
    storage.settings().SetFloat("SM_MusicVolume", 0.5f);
    for (int frame = 0; frame < 5; ++frame) scene.RunFrame(kStep);
    EXPECT_GT(disk.writes, 2) << "not tried again";
    EXPECT_EQ(StoredLevel(tmp.path()), 0);

    disk.full = false;  // room again; the player does nothing
    scene.RunFrame(kStep);
    EXPECT_EQ(StoredLevel(tmp.path()), 2);
    EXPECT_EQ(StoredVolume(tmp.path()), 0.5f);
    EXPECT_EQ(storage.TakeNotice(), "progress could not be saved");
  }
  log::SetStderrEnabled(true);
}

TEST(StorageSaveTest, AFailedSaveIsTriedOnTheTimerNotEveryFrameAndOnceMoreAtTheEnd) {
  log::SetStderrEnabled(false);
  testing_support::TempDir tmp;
  FullDisk disk;
  {
    Scene scene;
    Storage& storage = StorageOnDisk(scene, tmp.path(), disk, 1h);
    storage.prefs();
    disk.full = true;
    storage.prefs().SetInt("levelData0", 2);
    for (int frame = 0; frame < 100; ++frame) scene.RunFrame(kStep);
    EXPECT_EQ(disk.writes, 1);  // the save at the end of the first frame, not one a frame
    disk.full = false;
    for (int frame = 0; frame < 10; ++frame) scene.RunFrame(kStep);
    EXPECT_EQ(StoredLevel(tmp.path()), 0);  // the timer has not come round
  }                                         // the game quits
  EXPECT_EQ(StoredLevel(tmp.path()), 2);
  log::SetStderrEnabled(true);
}

TEST(StorageSaveTest, ReadOnlyReadsTheDirectoryAndWritesNothingSayingSoOnce) {
  testing_support::TempDir tmp;
  {
    Scene scene;
    scene.System<Storage>().SetDirectory(tmp.path());
    scene.System<Storage>().prefs().SetInt("levelData0", 2);
    scene.System<Storage>().settings().SetFloat("SM_MusicVolume", 0.5f);
  }
  const std::string prefs = ReadWholeFile(tmp.path() / SecurePrefs::kFileName).data;
  const std::string settings = ReadWholeFile(tmp.path() / Settings::kFileName).data;
  ASSERT_FALSE(prefs.empty());
  {
    LogCapture log;
    Scene scene;
    Storage& storage = scene.System<Storage>();
    storage.SetDirectory(tmp.path());
    storage.SetReadOnly("Flightline is open twice: this one saves nothing");
    EXPECT_EQ(storage.prefs().GetInt("levelData0"), 2);
    EXPECT_EQ(storage.settings().GetFloat("SM_MusicVolume"), 0.5f);
    storage.prefs().SetInt("levelData0", 1);
    storage.prefs().SetInt("levelData1", 2);
    storage.settings().SetFloat("SM_MusicVolume", 1.0f);
    for (int frame = 0; frame < 3; ++frame) scene.RunFrame(kStep);
    EXPECT_EQ(storage.TakeNotice(), "Flightline is open twice: this one saves nothing");
    EXPECT_EQ(storage.TakeNotice(), "");
    EXPECT_EQ(log.Count("could not save"), 0);
  }
  EXPECT_EQ(ReadWholeFile(tmp.path() / SecurePrefs::kFileName).data, prefs);
  EXPECT_EQ(ReadWholeFile(tmp.path() / Settings::kFileName).data, settings);
}

TEST(StorageSaveTest, WhatKeepsTheCopyElsewhereSaysOnceWhenItRefuses) {
  Scene scene;
  Storage& storage = scene.System<Storage>();
  storage.SetReadOnly("Flightline is open twice: this one saves nothing");
  storage.TellNotKept("this browser refused to keep the progress: trying again");
  EXPECT_EQ(storage.TakeNotice(), "Flightline is open twice: this one saves nothing");
  EXPECT_EQ(storage.TakeNotice(), "this browser refused to keep the progress: trying again");
  EXPECT_EQ(storage.TakeNotice(), "");
  // A new refusal is told again.
  storage.TellNotKept("this browser refused to keep the progress: trying again");
  EXPECT_EQ(storage.TakeNotice(), "this browser refused to keep the progress: trying again");
}

}  // namespace
}  // namespace engine
