#pragma once
// The tamper-resistant preference store: integers, booleans and strings by key. Every entry
// is authenticated with the data directory's store key; an edited or damaged entry reads as
// absent (with a warning naming it) and the others survive. Changes reach the disk on Save.
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/storage/EntryStore.h"

namespace engine {

class SecurePrefs {
 public:
  static constexpr const char* kFileName = "prefs.dat";
  static constexpr const char* kKeyFileName = "prefs.key";

  SecurePrefs();  // in memory only, under a key of its own
  // Opens the store of `dir`, making the directory and the key on the first start. When that
  // fails the error is logged and kept in error(); the store then lives in memory only.
  explicit SecurePrefs(const std::filesystem::path& dir);

  int GetInt(std::string_view key, int defaultValue = 0) const;
  void SetInt(std::string_view key, int value);
  bool GetBool(std::string_view key, bool defaultValue = false) const;
  void SetBool(std::string_view key, bool value);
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
