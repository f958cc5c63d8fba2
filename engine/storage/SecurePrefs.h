#pragma once
// The tamper-resistant preference store: integers, booleans and strings by key. Every entry
// is authenticated with the data directory's store key; an edited or damaged entry is taken
// from the backup or reads as absent (with a warning naming it) and the others survive.
// Changes reach the disk on Save. When no key that opens the stored progress is left, the
// progress files are set aside (never deleted) and the store starts afresh, saying so.
#include <filesystem>

#include "engine/storage/internal/KeyValueStore.h"

namespace engine {

class SecurePrefs : public KeyValueStore {
 public:
  static constexpr const char* kFileName = "prefs.dat";
  static constexpr const char* kKeyFileName = "prefs.key";

  SecurePrefs();  // in memory only, under a key of its own
  // Opens the store of `dir`, making the directory and the key on the first start. When that
  // fails the error is logged and kept in error(); the store then lives in memory only.
  explicit SecurePrefs(const std::filesystem::path& dir, FileCalls& calls = SystemFileCalls());

  bool GetBool(std::string_view key, bool defaultValue = false) const {
    return Read<bool>(key, defaultValue);
  }
  void SetBool(std::string_view key, bool value) { store_.Set(key, value); }
};

}  // namespace engine
