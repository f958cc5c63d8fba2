/*
 * Typed reads that fall back to the caller's default, and a notice handed out once: notice_ goes
 * first, then whatever store_ has to tell.
 */
#include "engine/storage/internal/KeyValueStore.h"

#include <utility>

namespace engine {

int KeyValueStore::GetInt(std::string_view key, int defaultValue) const {
  return Read<int32_t>(key, defaultValue);
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
  return Read<std::string>(key, defaultValue);
}

std::string KeyValueStore::TakeNotice() {
  if (!notice_.empty()) return std::exchange(notice_, {});
  return store_.TakeNotice();
}

}  // namespace engine
