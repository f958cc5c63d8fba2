/*
 * Moves the player's progress between the fields of a component and the preferences of its scene.
 * Creation loads the fields once; after that they are the working copy, and changes reach the
 * store only through SaveData. Lookups by scene keep the component they find, while SceneStore
 * reaches the same preferences without needing a component.
 */
#include "game/progress/DataManager.h"

#include <stdexcept>

#include "engine/core/PerScene.h"
#include "engine/log/Log.h"

namespace game {

namespace {
engine::SecurePrefs& Prefs(engine::Scene& scene) { return scene.System<engine::Storage>().prefs(); }
}  // namespace

DataManager* DataManager::instance() {
  engine::Scene* scene = engine::Scene::Current();
  if (!scene) {
    engine::log::Error("not");
    return nullptr;
  }
  return instance(*scene);
}

DataManager* DataManager::instance(engine::Scene& scene) {
  using Kept = engine::PerScene<DataManager>;
  if (DataManager* found = Kept::Get(&scene)) return found;
  // A component that has not registered yet is searched for in the scene and kept, so later calls
  // return at the check above.
  Kept::Set(scene, scene.FindComponent<DataManager>());
  DataManager* found = Kept::Get(&scene);
  if (!found) engine::log::Error("not");
  return found;
}

void DataManager::OnCreate() {
  levelData = {};
  LoadData();
}

void DataManager::LoadData() {
  engine::SecurePrefs& prefs = Prefs(scene());
  int level = prefs.GetInt(kGameLevelKey, 0);
  // A damaged or edited file must not send the level index outside the 88 level states.
  if (!IsLevel(level)) {
    engine::log::Warning("stored gameLevel {} is outside 0 to {}; starting at level 0", level,
                         MAX_LEVEL - 1);
    // Only the field is corrected here: the stored number stays as it is until the next SaveData.
    level = 0;
  }
  gameLevel = level;
  for (int i = 0; i < MAX_LEVEL; ++i) {
    // With nothing stored, level 0 starts open and the others locked, so a new player has one
    // level to play.
    levelData[static_cast<size_t>(i)] = prefs.GetInt(LevelKey(i), i == 0 ? 1 : 0);
  }
  soundOn = prefs.GetBool(kSoundOnKey, true);
}

void DataManager::SaveData() {
  engine::SecurePrefs& prefs = Prefs(scene());
  prefs.SetInt(kGameLevelKey, gameLevel);
  for (int i = 0; i < MAX_LEVEL; ++i) prefs.SetInt(LevelKey(i), levelData[static_cast<size_t>(i)]);
  prefs.SetBool(kSoundOnKey, soundOn);
}

bool DataManager::isData(const std::string& n) const { return Prefs(scene()).HasKey(n); }

engine::SecurePrefs& DataManager::SceneStore(const char* operation, const std::string& name) {
  engine::Scene* scene = engine::Scene::Current();
  if (!scene) {
    // Throws where instance() would return null, because a reference has to be returned.
    throw std::runtime_error(std::string(operation) + "(\"" + name + "\"): no scene is loaded");
  }
  return Prefs(*scene);
}

}  // namespace game
