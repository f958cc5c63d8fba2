#pragma once
// The steps shared by synchronous and asynchronous loads: find the file (under the resources
// root, or in a bundle), read it, decode it. Safe on any thread.
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "engine/assets/BundleSource.h"
#include "engine/assets/internal/AssetRequest.h"
#include "engine/assets/internal/AssetTraits.h"

namespace engine::detail {

// Reads a whole file; false with a message naming it.
bool ReadWholeFile(const std::filesystem::path& file, std::vector<uint8_t>& bytes,
                   std::string& error);

// The file of an asset under the root: false with `error` empty when there is none, false with
// `error` set when the path is unsafe.
bool FindRootAsset(const std::filesystem::path& root, std::string_view path,
                   std::span<const std::string_view> extensions, std::filesystem::path& found,
                   std::string& error);
// Reads the whole file again whenever asked.
AssetReader FileReader(const std::filesystem::path& file);

// False with `error` empty when there is no such asset; false with `error` set when the path
// is unsafe or the file cannot be read.
bool ReadRootAsset(const std::filesystem::path& root, std::string_view path,
                   std::span<const std::string_view> extensions, AssetFile& file,
                   std::string& error);
bool ReadBundleAsset(const std::shared_ptr<const BundleSource>& source, std::string_view name,
                     std::span<const std::string_view> extensions, AssetFile& file,
                     std::string& error);

template <typename T>
std::span<const std::string_view> ExtensionsOf() {
  return AssetTraits<T>::kExtensions;
}

template <typename T>
LoadOutcome DecodeOutcome(AssetFile& file) {
  LoadOutcome out;
  std::string error;
  out.asset = AssetTraits<T>::Decode(file, error);
  if (!out.asset)
    out.error = "cannot load '" + file.origin + "': " + (error.empty() ? "unreadable" : error);
  return out;
}

template <typename T>
LoadOutcome LoadFromRoot(const std::filesystem::path& root, std::string_view path) {
  AssetFile file;
  LoadOutcome out;
  if (!ReadRootAsset(root, path, ExtensionsOf<T>(), file, out.error)) return out;
  return DecodeOutcome<T>(file);
}

template <typename T>
LoadOutcome LoadFromBundle(const std::shared_ptr<const BundleSource>& source,
                           std::string_view name) {
  AssetFile file;
  LoadOutcome out;
  if (!ReadBundleAsset(source, name, ExtensionsOf<T>(), file, out.error)) return out;
  return DecodeOutcome<T>(file);
}

}  // namespace engine::detail
