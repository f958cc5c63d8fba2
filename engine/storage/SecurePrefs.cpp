#include "engine/storage/SecurePrefs.h"

#include <sodium.h>

#include "engine/log/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/Sodium.h"
#include "engine/storage/StoreKey.h"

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

SecurePrefs::SecurePrefs() : KeyValueStore(EntryStore({}, EntryTagger(RandomKey()), kWhat)) {}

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

}  // namespace engine
