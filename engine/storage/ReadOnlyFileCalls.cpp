/*
 * Refuses file calls that could change the disk with EROFS, before they reach the system; call
 * names not listed as reads are refused too.
 */
#include "engine/storage/internal/ReadOnlyFileCalls.h"

#include <fcntl.h>

#include <cerrno>

namespace engine {

int ReadOnlyFileCalls::Before(std::string_view call, std::string_view path) {
  (void)path;
  for (std::string_view reads : {"read", "fstat", "stat", "access", "close"}) {
    if (call == reads) return 0;
  }
  return EROFS;
}

int ReadOnlyFileCalls::BeforeOpen(std::string_view path, int flags) {
  (void)path;
  // O_CREAT and O_TRUNC change files even with O_RDONLY.
  bool changes = (flags & O_ACCMODE) != O_RDONLY || (flags & (O_CREAT | O_TRUNC)) != 0;
  return changes ? EROFS : 0;
}

}  // namespace engine
