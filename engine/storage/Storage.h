#pragma once
// The scene's stores: the tamper-resistant preferences and the plain settings of one data
// directory. Each opens on first use; whatever changed is written at the end of every frame
// and when the scene ends, so a burst of writes in one frame costs one atomic save. A save
// that failed (a full disk) is tried again every couple of seconds while it keeps failing,
// though nothing changes, and once more when the scene ends.
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneSystem.h"
#include "engine/storage/SecurePrefs.h"
#include "engine/storage/Settings.h"

namespace engine {

class Storage : public SceneSystem {
 public:
  static constexpr std::chrono::milliseconds kRetryInterval{2000};

  explicit Storage(Scene& scene);
  ~Storage() override;

  // The data directory; set it before the first use. Without one (the default, which tests
  // rely on) both stores live in memory only.
  void SetDirectory(std::filesystem::path dir);
  const std::filesystem::path& directory() const { return directory_; }
  // The directory is read but never written: another process is its writer. `reason` says so,
  // once, as the stores' notice, and to whoever asks (the player's level files refuse with it).
  void SetReadOnly(std::string reason);
  const std::string& readOnly() const { return readOnly_; }
  // Whatever keeps the directory's copy beyond this process (the browser's storage) could not
  // read it back or refused what was written: `notice` says so, once, as the stores' notice.
  void TellNotKept(std::string notice);
  // The file calls of both stores (a test's, to fail chosen ones); set before the first use.
  void SetFileCalls(FileCalls& calls) { calls_ = &calls; }
  // The real time between tries of a save that keeps failing.
  void SetRetryInterval(std::chrono::milliseconds interval) { retryInterval_ = interval; }

  SecurePrefs& prefs();
  Settings& settings();
  // Writes both stores now if they changed.
  void SaveAll();
  // As SaveAll, and a save that failed is tried again too.
  void Flush();
  // A short sentence for the player about a trouble of either store not yet shown ("progress
  // could not be saved"), once; empty when there is none.
  std::string TakeNotice();
  // The keys of the entries each store opened so far could not read from either copy (they
  // read as absent), once, for the game to name what was lost.
  struct LostKeys {
    std::vector<std::string> progress, settings;
  };
  LostKeys TakeLostKeys();

  void Step(FramePhase phase) override;

 private:
  bool Failing() const;
  FileCalls& Calls();

  std::filesystem::path directory_;
  std::string readOnly_;
  std::string readOnlyNotice_;
  std::string notKeptNotice_;
  FileCalls* calls_ = &SystemFileCalls();
  std::unique_ptr<FileCalls> readOnlyCalls_;
  std::chrono::milliseconds retryInterval_ = kRetryInterval;
  std::chrono::steady_clock::time_point retryAt_{};  // set while a save is failing
  std::unique_ptr<SecurePrefs> prefs_;
  std::unique_ptr<Settings> settings_;
};

}  // namespace engine
