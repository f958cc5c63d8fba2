#pragma once
// The scene's stores: the tamper-resistant preferences and the plain settings of one data
// directory. Each opens on first use; whatever changed is written at the end of every frame
// and when the scene ends, so a burst of writes in one frame costs one atomic save.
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
  explicit Storage(Scene& scene);
  ~Storage() override;

  // The data directory; set it before the first use. Without one (the default, which tests
  // rely on) both stores live in memory only.
  void SetDirectory(std::filesystem::path dir);
  const std::filesystem::path& directory() const { return directory_; }

  SecurePrefs& prefs();
  Settings& settings();
  // Writes both stores now if they changed.
  void SaveAll();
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
  std::filesystem::path directory_;
  std::unique_ptr<SecurePrefs> prefs_;
  std::unique_ptr<Settings> settings_;
};

}  // namespace engine
