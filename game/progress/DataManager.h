#pragma once
// The player's progress: the current level, the state of each of the 88 levels and the sound
// switch, loaded from and saved to the tamper-resistant store of the data directory. Also
// stores any serialisable object under a key (SaveObject / LoadObject, defined in
// StoredObjects.h with the codec they need).
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Scene.h"
#include "engine/storage/SecurePrefs.h"
#include "engine/storage/SecureValue.h"
#include "engine/storage/Storage.h"

namespace game {

class DataManager : public engine::Cloneable<DataManager> {
 public:
  static constexpr int MAX_LEVEL = 88;
  static constexpr const char* kGameLevelKey = "gameLevel";
  static constexpr const char* kSoundOnKey = "soundOn";

  // The one progress store of the current scene (or of `scene`), found on first use; logs "not"
  // when the
  // scene has none.
  static DataManager* instance();
  static DataManager* instance(engine::Scene& scene);

  engine::SecureInt gameLevel = 0;                       // 0..MAX_LEVEL-1
  std::array<engine::SecureInt, MAX_LEVEL> levelData{};  // 0 locked, 1 open, 2 cleared
  engine::SecureBool soundOn;

  // True for a level index that the level states cover.
  static bool IsLevel(int level) { return level >= 0 && level < MAX_LEVEL; }
  // The key of level i: "levelData" followed by i.
  static std::string LevelKey(int level) { return "levelData" + std::to_string(level); }

  void OnCreate() override;
  void LoadData();
  // Writes all 90 values to the store (which reaches the disk at the end of the frame);
  // virtual so tests can watch when it happens.
  virtual void SaveData();
  bool isData(const std::string& n) const;

  // Stores `instance` as Base64 text under `name`. Throws engine::ObjectCodecError (or
  // std::runtime_error without a loaded scene) saying what failed.
  template <typename T>
  static void SaveObject(const std::string& name, const T& instance);
  // What SaveObject stored under `name`, or a new T when there is nothing. Throws
  // engine::ObjectCodecError (engine::ObjectTypeError for another type) naming the key.
  template <typename T>
  static T LoadObject(const std::string& name);

 private:
  static engine::SecurePrefs& SceneStore(const char* operation, const std::string& name);
};

}  // namespace game
