#pragma once
// Shared by the two stores: a typed read that falls back to the default for an absent key or
// one stored with another type.
#include "engine/storage/EntryStore.h"

namespace engine::detail {

template <typename T, typename D>
T ReadAs(const EntryStore& store, std::string_view key, D defaultValue) {
  const StoredValue* v = store.Find(key);
  if (v) {
    if (const T* t = std::get_if<T>(v)) return *t;
  }
  return T(defaultValue);
}

}  // namespace engine::detail
