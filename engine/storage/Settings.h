#pragma once
// The plain stored settings: integers, floats and strings by key, in one file of the data
// directory. Damage is detected (and recovered from the backup) but edits are allowed.
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/storage/EntryStore.h"

namespace engine {

class Settings {
 public:
  static constexpr const char* kFileName = "settings.dat";

  Settings();  // in memory only
  // Opens the settings of `dir`; on failure logs, keeps error() and lives in memory only.
  explicit Settings(const std::filesystem::path& dir);

  // A key stored with another type reads as absent.
  int GetInt(std::string_view key, int defaultValue = 0) const;
  void SetInt(std::string_view key, int value);
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  void SetFloat(std::string_view key, float value);
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  void SetString(std::string_view key, std::string value);
  bool HasKey(std::string_view key) const { return store_.Find(key) != nullptr; }
  void DeleteKey(std::string_view key) { store_.Erase(key); }
  void DeleteAll() { store_.Clear(); }
  bool Save() { return store_.Save(); }

  const std::string& error() const { return error_; }
  EntryStore& store() { return store_; }

 private:
  EntryStore store_;
  std::string error_;
};

}  // namespace engine
