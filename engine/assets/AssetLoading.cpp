/*
 * Finds an asset under a root folder or in a bundle and fills an AssetFile with its bytes, name,
 * origin and a reader that can fetch the bytes again later. Both routes look up first and read
 * second. A lookup that matches nothing returns false with an empty error, while a refused path or
 * an unreadable file also leaves a message.
 */
#include "engine/assets/internal/AssetLoading.h"

#include <fstream>

#include "engine/assets/internal/AssetPath.h"

namespace engine::detail {

namespace fs = std::filesystem;

// An empty file succeeds with empty bytes. If the file shrinks after its size was taken, the read
// comes up short and fails, so after false the contents of bytes mean nothing.
bool ReadWholeFile(const fs::path& file, std::vector<uint8_t>& bytes, std::string& error) {
  std::error_code ec;
  const auto size = fs::file_size(file, ec);
  std::ifstream in(file, std::ios::binary);
  if (ec || !in) {
    error = "cannot read '" + file.string() + "'";
    return false;
  }
  bytes.resize(static_cast<size_t>(size));
  if (size > 0 &&
      !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) {
    error = "cannot read '" + file.string() + "'";
    return false;
  }
  return true;
}

bool FindRootAsset(const fs::path& root, std::string_view path,
                   std::span<const std::string_view> extensions, fs::path& found,
                   std::string& error) {
  error.clear();
  found.clear();
  if (!IsSafeAssetPath(path)) {
    error = "refused the resource path '" + std::string(path) +
            "': it must stay inside the assets folder";
    return false;
  }
  auto candidate = [&](std::string_view ext) -> fs::path {
    return root / (std::string(path) + std::string(ext));
  };
  std::error_code ec;
  // The exact path wins, then the extensions in the order given. They are appended, not swapped:
  // "ui/logo.v2" with ".png" tries "ui/logo.v2.png".
  if (fs::is_regular_file(candidate(""), ec)) {
    found = candidate("");
  } else {
    for (std::string_view ext : extensions) {
      if (fs::is_regular_file(candidate(ext), ec)) {
        found = candidate(ext);
        break;
      }
    }
  }
  return !found.empty();
}

AssetReader FileReader(const fs::path& file) {
  // Captures the path by value, so the reader may outlive the caller's; each call reads the disk
  // afresh.
  return
      [file](std::vector<uint8_t>& bytes, std::string& e) { return ReadWholeFile(file, bytes, e); };
}

bool ReadRootAsset(const fs::path& root, std::string_view path,
                   std::span<const std::string_view> extensions, AssetFile& file,
                   std::string& error) {
  fs::path found;
  if (!FindRootAsset(root, path, extensions, found, error)) return false;
  file.name = std::string(Stem(path));
  file.origin = found.string();
  if (!ReadWholeFile(found, file.bytes, error)) return false;
  file.reader = FileReader(found);
  return true;
}

bool ReadBundleAsset(const std::shared_ptr<const BundleSource>& source, std::string_view name,
                     std::span<const std::string_view> extensions, AssetFile& file,
                     std::string& error) {
  error.clear();
  std::string entry = source->Find(name, extensions);
  if (entry.empty()) return false;
  // Named after the entry found, whereas ReadRootAsset uses the path asked for.
  file.name = std::string(Stem(entry));
  file.origin = source->path() + ":" + entry;
  if (!source->Read(entry, file.bytes, error)) return false;
  // The reader keeps the bundle's source alive, not the bundle.
  file.reader = [src = source, entry](std::vector<uint8_t>& bytes, std::string& e) {
    return src->Read(entry, bytes, e);
  };
  return true;
}

}  // namespace engine::detail
