#pragma once
// The plain stored settings: integers, floats and strings by key, in one file of the data
// directory. Damage is detected (and recovered from the backup) but edits are allowed.
#include <filesystem>

#include "engine/storage/internal/KeyValueStore.h"

namespace engine {

class Settings : public KeyValueStore {
 public:
  static constexpr const char* kFileName = "settings.dat";

  Settings();  // in memory only
  // Opens the settings of `dir`; on failure logs, keeps error() and lives in memory only.
  explicit Settings(const std::filesystem::path& dir, FileCalls& calls = SystemFileCalls());

  float GetFloat(std::string_view key, float defaultValue = 0.0f) const {
    return Read<float>(key, defaultValue);
  }
  void SetFloat(std::string_view key, float value) { store_.Set(key, value); }
};

}  // namespace engine
