#pragma once
// Whole-file reads and crash-safe whole-file writes for the stores of the data directory.
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

struct FileRead {
  bool exists = false;
  std::string data;
  std::string error;  // set when the file exists but could not be read
};

FileRead ReadWholeFile(const std::filesystem::path& path);

// Replaces `path` by `data` so that a crash at any moment leaves either the old or the new
// content: temporary file, fsync, rename, fsync of the directory. The file is owner-only.
// With a `backup` path, the old content is kept there first (`path` is never missing).
// Returns an error text, empty on success.
std::string WriteFileAtomically(const std::filesystem::path& path, std::string_view data,
                                const std::filesystem::path* backup = nullptr);

// Creates `dir` and any missing parents, owner-only. Returns an error text, empty on success.
std::string CreateOwnerOnlyDirectory(const std::filesystem::path& dir);

}  // namespace engine
