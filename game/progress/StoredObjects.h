#pragma once
// DataManager::SaveObject and LoadObject: any serialisable object under a key of the store,
// as Base64 text of its binary archive. Apart from DataManager.h so that only the code that
// stores objects compiles the archive's templates.
#include <string>

#include "engine/storage/ObjectCodec.h"
#include "engine/storage/SecurePrefs.h"
#include "game/progress/DataManager.h"

namespace game {

template <typename T>
void DataManager::SaveObject(const std::string& name, const T& instance) {
  engine::SecurePrefs& store = SceneStore("SaveObject", name);
  store.SetString(name, engine::EncodeObject(instance));
}

template <typename T>
T DataManager::LoadObject(const std::string& name) {
  engine::SecurePrefs& store = SceneStore("LoadObject", name);
  if (!store.HasKey(name)) return T();
  try {
    return engine::DecodeObject<T>(store.GetString(name));
  } catch (const engine::ObjectTypeError& e) {
    throw engine::ObjectTypeError("LoadObject(\"" + name + "\"): " + e.what());
  } catch (const engine::ObjectCodecError& e) {
    throw engine::ObjectCodecError("LoadObject(\"" + name + "\"): " + e.what());
  }
}

}  // namespace game
