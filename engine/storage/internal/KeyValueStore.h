#pragma once
// What the two stores share: typed values by key over one EntryStore. A key stored with
// another type reads as absent, so the default comes back.
#include <string>
#include <string_view>

#include "engine/storage/internal/EntryStore.h"

namespace engine {

class KeyValueStore {
 public:
  int GetInt(std::string_view key, int defaultValue = 0) const;
  void SetInt(std::string_view key, int value) { store_.Set(key, int32_t{value}); }
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  void SetString(std::string_view key, std::string value) { store_.Set(key, std::move(value)); }
  bool HasKey(std::string_view key) const { return store_.Find(key) != nullptr; }
  void DeleteKey(std::string_view key) { store_.Erase(key); }
  void DeleteAll() { store_.Clear(); }
  bool Save() { return store_.Save(); }

  // Why the store lives in memory only; empty when it has its file.
  const std::string& error() const { return error_; }
  // A short sentence for the player about a trouble of this store not yet shown, once;
  // empty when there is none.
  std::string TakeNotice();
  // The keys of entries that could not be read from either copy when the store was opened
  // (they read as absent), once.
  std::vector<std::string> TakeLostKeys() { return store_.TakeLost(); }
  EntryStore& store() { return store_; }
  const EntryStore& store() const { return store_; }

 protected:
  explicit KeyValueStore(EntryStore store) : store_(std::move(store)) {}

  template <typename T, typename D>
  T Read(std::string_view key, D defaultValue) const {
    const StoredValue* v = store_.Find(key);
    if (v) {
      if (const T* t = std::get_if<T>(v)) return *t;
    }
    return T(defaultValue);
  }

  EntryStore store_;
  std::string error_;
  std::string notice_;  // from opening the store
};

}  // namespace engine
