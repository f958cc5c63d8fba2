#pragma once
// The key that authenticates the tamper-resistant store: 32 random bytes made on the first
// start and kept in the data directory, readable by the owner only. Never built in.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

struct StoreKeyResult {
  std::vector<uint8_t> key;  // empty on failure
  std::string error;
};

// Reads the key at `path`, or makes it when there is none. A damaged key file is set aside
// as path.damaged and replaced; what it protected then reads as absent.
StoreKeyResult LoadOrCreateStoreKey(const std::filesystem::path& path);

}  // namespace engine
