// Every save path of the game's stores, stopped at each of its file-system calls (a kill) and
// with each call failing (EIO, ENOSPC) in turn: the next start must find the stored state as
// it was before the save or as the save made it, so nothing already cleared is ever lost.
#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <functional>

#include "engine/log/Log.h"
#include "engine/storage/SecurePrefs.h"
#include "engine/storage/Settings.h"
#include "tests/support/FaultyFileCalls.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing_support::FaultyFileCalls;

constexpr int kLevels = 88;

// The game's progress entries: `cleared` levels cleared, the next one open, `current` played.
void SetProgress(SecurePrefs& p, int cleared, int current) {
  p.SetInt("gameLevel", current);
  for (int i = 0; i < kLevels; ++i) {
    p.SetInt("levelData" + std::to_string(i), i < cleared ? 2 : i == cleared ? 1 : 0);
  }
  p.SetBool("soundOn", true);
}

struct Stored {
  EntryMap prefs, settings;
  bool operator==(const Stored&) const = default;
};

// What the next start finds, with no fault.
Stored NextStart(const fs::path& dir) {
  FaultyFileCalls sound;
  return {SecurePrefs(dir, sound).store().entries(), Settings(dir, sound).store().entries()};
}

// Two saves, as a level's start and its clear make. With `staleBackup` the backup keeps the
// first, as a stop between writing the file and its backup leaves it.
void SaveTwice(const fs::path& dir, int cleared, int current, bool staleBackup) {
  SecurePrefs p(dir);
  SetProgress(p, cleared - 1, current - 1);
  p.Save();
  const fs::path file = dir / SecurePrefs::kFileName, first = dir / "first";
  fs::copy_file(file, first);
  SetProgress(p, cleared, current);
  p.Save();
  if (staleBackup) fs::rename(first, dir / "prefs.dat.bak");
  fs::remove(first);
}

// As the game saves: every value read at the start, one step of play applied, all written.
struct Progress {
  int gameLevel = 0;
  std::array<int, kLevels> levels{};
};
void PlayAndSave(const fs::path& dir, FileCalls& calls,
                 const std::function<void(Progress&)>& play) {
  SecurePrefs p(dir, calls);
  Progress g;
  g.gameLevel = p.GetInt("gameLevel");
  for (int i = 0; i < kLevels; ++i) g.levels[i] = p.GetInt("levelData" + std::to_string(i), i == 0);
  play(g);
  p.SetInt("gameLevel", g.gameLevel);
  for (int i = 0; i < kLevels; ++i) p.SetInt("levelData" + std::to_string(i), g.levels[i]);
  p.SetBool("soundOn", true);
  p.Save();
}

void SaveClear(const fs::path& dir, FileCalls& calls) {
  PlayAndSave(dir, calls, [](Progress& g) {
    g.levels[g.gameLevel] = 2;
    if (g.levels[g.gameLevel + 1] == 0) g.levels[g.gameLevel + 1] = 1;
  });
}

struct SavePath {
  const char* name;
  std::function<void(const fs::path&)> before;  // the state before the save, made soundly
  std::function<void(const fs::path&, FileCalls&)> save;
};

const SavePath kSavePaths[] = {
    {"first start, making the key", [](const fs::path&) {},
     [](const fs::path& dir, FileCalls& calls) { PlayAndSave(dir, calls, [](Progress&) {}); }},
    {"a level start", [](const fs::path& dir) { SaveTwice(dir, 3, 2, false); },
     [](const fs::path& dir, FileCalls& calls) {
       PlayAndSave(dir, calls, [](Progress& g) { g.gameLevel = 3; });
     }},
    {"a clear", [](const fs::path& dir) { SaveTwice(dir, 3, 3, false); }, SaveClear},
    {"a clear over a backup one save behind",
     [](const fs::path& dir) { SaveTwice(dir, 3, 3, true); }, SaveClear},
    {"the settings",
     [](const fs::path& dir) {
       Settings s(dir);
       s.SetFloat("SM_MusicVolume", 0.8f);
       s.Save();
       s.SetFloat("SM_MusicVolume", 1.0f);
       s.SetInt("SM_MusicMute", 0);
       s.Save();
     },
     [](const fs::path& dir, FileCalls& calls) {
       Settings s(dir, calls);
       s.SetFloat("SM_MusicVolume", 0.4f);
       s.SetInt("SM_MusicMute", 1);
       s.Save();
     }},
};

void CopyDirectory(const fs::path& from, const fs::path& to) {
  fs::remove_all(to);
  fs::create_directory(to);
  fs::permissions(to, fs::perms::owner_all);
  fs::copy(from, to, fs::copy_options::recursive);
}

TEST(FaultSweepTest, EverySavePathStoppedOrFailedAtEveryCallLeavesTheOldOrTheNewState) {
  log::SetStderrEnabled(false);
  testing_support::TempDir tmp;
  const fs::path before = tmp.path() / "before", run = tmp.path() / "run";
  int steps = 0, runs = 0;
  for (const SavePath& path : kSavePaths) {
    fs::remove_all(before);
    fs::create_directory(before);
    path.before(before);
    CopyDirectory(before, run);
    const Stored old = NextStart(run);

    CopyDirectory(before, run);
    FaultyFileCalls counting;
    path.save(run, counting);
    const Stored saved = NextStart(run);
    ASSERT_NE(saved, old) << path.name << ": the save changed nothing";
    steps += counting.count();
    std::printf("%s: %d file-system calls\n", path.name, counting.count());

    for (int at = 0; at < counting.count(); ++at) {
      for (int fault : {FaultyFileCalls::kStop, EIO, ENOSPC}) {
        CopyDirectory(before, run);
        FaultyFileCalls calls;
        calls.FailAt(at, fault);
        try {
          path.save(run, calls);
        } catch (const FaultyFileCalls::Stopped&) {
        }
        ++runs;
        Stored found = NextStart(run);
        ASSERT_TRUE(found == old || found == saved)
            << path.name << ": " << (fault == FaultyFileCalls::kStop ? "stopped" : "failed")
            << " at call " << at << " (" << calls.failed << ", fault " << fault << ")";
      }
    }
  }
  RecordProperty("steps", steps);
  RecordProperty("runs", runs);
  std::printf(
      "%d file-system calls over %zu save paths, each stopped, failed with EIO and with "
      "ENOSPC: %d runs\n",
      steps, std::size(kSavePaths), runs);
  log::SetStderrEnabled(true);
}

}  // namespace
}  // namespace engine
