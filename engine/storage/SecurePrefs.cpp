#include "engine/storage/SecurePrefs.h"

#include <sodium.h>

#include "engine/log/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/Sodium.h"
#include "engine/storage/StoreKey.h"
#include "engine/storage/TypedRead.h"

namespace engine {

namespace {

constexpr const char* kWhat = "tamper-resistant store";

std::vector<uint8_t> RandomKey() {
  EnsureSodium();
  std::vector<uint8_t> key(EntryTagger::kKeyBytes);
  randombytes_buf(key.data(), key.size());
  return key;
}

}  // namespace

SecurePrefs::SecurePrefs() : store_({}, EntryTagger(RandomKey()), kWhat) {}

SecurePrefs::SecurePrefs(const std::filesystem::path& dir) : SecurePrefs() {
  error_ = CreateOwnerOnlyDirectory(dir);
  StoreKeyResult key;
  if (error_.empty()) {
    key = LoadOrCreateStoreKey(dir / kKeyFileName);
    error_ = key.error;
  }
  if (!error_.empty()) {
    log::Error("{}: {}; progress is kept in memory only", kWhat, error_);
    return;
  }
  store_ = EntryStore(dir / kFileName, EntryTagger(std::move(key.key)), kWhat);
  store_.Load();
}

int SecurePrefs::GetInt(std::string_view key, int defaultValue) const {
  return detail::ReadAs<int32_t>(store_, key, defaultValue);
}
void SecurePrefs::SetInt(std::string_view key, int value) { store_.Set(key, int32_t{value}); }
bool SecurePrefs::GetBool(std::string_view key, bool defaultValue) const {
  return detail::ReadAs<bool>(store_, key, defaultValue);
}
void SecurePrefs::SetBool(std::string_view key, bool value) { store_.Set(key, value); }
std::string SecurePrefs::GetString(std::string_view key, std::string_view defaultValue) const {
  return detail::ReadAs<std::string>(store_, key, defaultValue);
}
void SecurePrefs::SetString(std::string_view key, std::string value) {
  store_.Set(key, std::move(value));
}

}  // namespace engine
