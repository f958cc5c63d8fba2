#pragma once
// Whole-file reads and crash-safe whole-file writes for the stores of the data directory.
// Every call goes through a FileCalls (the system's unless a test watches).
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/storage/internal/FileCalls.h"

namespace engine {

struct FileRead {
  bool exists = false;
  std::string data;
  std::string error;  // set when the file exists (or may) but could not be read
};

// Reads a file that may be anything at all: opened without following a link and without
// waiting (a FIFO or a device in its place would block), and refused unless it is a regular
// file of at most `maxBytes`, sized before a byte is read. The error names the file and why.
FileRead ReadWholeFile(const std::filesystem::path& path, size_t maxBytes,
                       FileCalls& calls = SystemFileCalls());
// As above, with the cap for a file of no particular kind.
inline constexpr size_t kMaxReadBytes = 64 << 20;
inline FileRead ReadWholeFile(const std::filesystem::path& path,
                              FileCalls& calls = SystemFileCalls()) {
  return ReadWholeFile(path, kMaxReadBytes, calls);
}

// Replaces `path` by `data` so that a kill at any moment leaves either the old or the new
// content: temporary file, fsync, rename, fsync of the directory. The file is owner-only.
// Returns an error text, empty on success.
std::string WriteFileAtomically(const std::filesystem::path& path, std::string_view data,
                                FileCalls& calls = SystemFileCalls());

// `path` + `tag` + ".<process>.<thread>": a name beside `path` that no other writer alive
// uses, so that two processes never rename each other's temporary file.
std::filesystem::path TemporaryNameFor(const std::filesystem::path& path, std::string_view tag);

// Creates `dir` and any missing parents, owner-only. Returns an error text, empty on success.
std::string CreateOwnerOnlyDirectory(const std::filesystem::path& dir,
                                     FileCalls& calls = SystemFileCalls());

// Whether link(2) failing with `error` means the filesystem makes no hard links (the browser's,
// some mounted ones), so a caller may fall back to a rename that checks the name first.
bool LinksUnsupported(int error);

// Renames `path` to `path` + `suffix` (then + ".2", ".3", ... when that name is taken),
// never replacing another file. Returns the new name, or empty and sets `error`.
std::filesystem::path SetFileAside(const std::filesystem::path& path, const std::string& suffix,
                                   std::string& error, FileCalls& calls = SystemFileCalls());

}  // namespace engine
