#pragma once
// Writes bundle archives (see BundleFormat.h). The file is written beside its destination and
// renamed over it once complete, so a failed write never leaves half an archive.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

struct BundleEntry {
  std::string name;  // a safe relative path, unique in the bundle
  std::vector<uint8_t> bytes;
};

// False with the reason in `error` (a bad or repeated name, a write that failed).
bool WriteBundle(std::vector<BundleEntry> entries, const std::filesystem::path& out,
                 std::string& error);
// Packs every regular file under `folder` (symbolic links skipped), named by relative path.
bool PackFolder(const std::filesystem::path& folder, const std::filesystem::path& out,
                std::string& error);

}  // namespace engine
