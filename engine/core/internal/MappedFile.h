#pragma once
// A file's bytes mapped read-only instead of read: only the pages touched are ever loaded, and
// nothing is copied. The size is the opened file's own, so a mapping never reaches past its
// end. Desktop only; in the page nothing maps and callers read the file instead.
#include <cstddef>
#include <memory>
#include <span>
#include <string>

namespace engine {

struct MappedFile {
  std::shared_ptr<const void> mapping;  // unmapped when the last holder lets go
  std::span<const unsigned char> bytes;
  explicit operator bool() const { return mapping != nullptr; }
};

// The whole of regular file `path`, or an empty MappedFile when it is missing, empty, not a
// regular file or cannot be mapped. `readAhead` asks the system to load it now (for a reader on
// a thread that should not wait on the disk later).
MappedFile MapWholeFile(const std::string& path, bool readAhead = false);

}  // namespace engine
