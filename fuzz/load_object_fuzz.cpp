// DataManager::LoadObject on any stored text. The first byte picks the type read back and
// whether the rest is the stored text itself (the Base64 path) or raw bytes that are stored
// as Base64 (reaching the deserialiser). Failures must be ObjectCodecError, nothing else.
#include <cereal/types/map.hpp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Scene.h"
#include "engine/storage/internal/Base64.h"
#include "fuzz/FuzzSupport.h"
#include "game/progress/DataManager.h"
#include "game/progress/StoredObjects.h"

namespace {

struct Sample {
  int32_t id = 0;
  std::string name;
  std::vector<float> values;
  std::map<std::string, std::vector<int64_t>> tables;
  template <class Archive>
  void serialize(Archive& ar) {
    ar(id, name, values, tables);
  }
};

template <typename T>
void Load() {
  try {
    T value = game::DataManager::LoadObject<T>("fuzz");
    // Whatever loads must store and load again.
    game::DataManager::SaveObject("fuzz", value);
    (void)game::DataManager::LoadObject<T>("fuzz");
  } catch (const engine::ObjectCodecError&) {
  }
}

engine::Scene& TheScene() {
  static engine::Scene* scene = [] {
    (void)fuzz::ScratchDir();  // quiets the log
    auto* s = new engine::Scene();
    s->CreateObject("DataManager")->Add<game::DataManager>();
    return s;
  }();
  return *scene;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  engine::SecurePrefs& prefs = TheScene().System<engine::Storage>().prefs();
  std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
  prefs.SetString("fuzz", (data[0] & 0x80) ? engine::ToBase64(rest) : rest);
  switch (data[0] & 0x3) {
    case 0:
      Load<Sample>();
      break;
    case 1:
      Load<std::string>();
      break;
    case 2:
      Load<std::vector<int32_t>>();
      break;
    default:
      Load<std::map<std::string, std::vector<float>>>();
      break;
  }
  return 0;
}
