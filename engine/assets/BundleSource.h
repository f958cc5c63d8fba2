#pragma once
// Where a content bundle's assets come from: a folder of files or one archive file. Reads are
// safe from any thread (the loader thread reads while the main thread lists).
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine::detail {

class BundleSource {
 public:
  virtual ~BundleSource() = default;
  // Every entry's name (a relative path with its extension), sorted.
  const std::vector<std::string>& names() const { return names_; }
  virtual bool Read(const std::string& entry, std::vector<uint8_t>& bytes,
                    std::string& error) const = 0;
  // The bundle's path, for messages.
  const std::string& path() const { return path_; }

  // The entry an asset name means: the exact name, else the name without its extension, else
  // the bare file name without extension, each only among entries with one of `extensions`
  // (exact names match whatever their extension). Empty when none matches.
  std::string Find(std::string_view name, std::span<const std::string_view> extensions) const;

 protected:
  std::vector<std::string> names_;
  std::string path_;
};

// Opens the folder or archive at `path`. Empty with `error` empty when nothing is there, and
// with `error` set when the archive is corrupt.
std::shared_ptr<const BundleSource> OpenBundleSource(const std::filesystem::path& path,
                                                     std::string& error);

}  // namespace engine::detail
