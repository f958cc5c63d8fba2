#pragma once
// The key that authenticates the tamper-resistant store: 32 random bytes made on the first
// start and kept in the data directory with a backup beside it (path.bak), both readable by
// the owner only and written durably when the key is made. Never built in.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/storage/internal/FileCalls.h"

namespace engine {

struct StoreKeyResult {
  std::vector<uint8_t> key;  // empty on failure
  std::string error;
  // The stored progress exists but no key that opens it was left: a new key was made and
  // the old key files were set aside; the caller sets the progress aside.
  bool madeAfresh = false;
};

// Whether a key opens the progress it protects (true when nothing readable says otherwise).
using StoreKeyCheck = std::function<bool(const std::vector<uint8_t>& key)>;

// Reads the key at `path`, or its backup when the key is damaged, missing or does not open
// the progress (restoring the key from it), or makes both when there is none. `progressExists`
// says whether there is stored progress that a key must open.
StoreKeyResult LoadOrCreateStoreKey(const std::filesystem::path& path, bool progressExists,
                                    const StoreKeyCheck& opens,
                                    FileCalls& calls = SystemFileCalls());

}  // namespace engine
