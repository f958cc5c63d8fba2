/*
 * Maps a regular file read-only and returns its bytes with a shared owner that unmaps them; a
 * failure, an empty file or an Emscripten build yields a default MappedFile.
 */
#include "engine/core/internal/MappedFile.h"

#ifndef __EMSCRIPTEN__
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace engine {

MappedFile MapWholeFile(const std::string& path, bool readAhead) {
  MappedFile file;
#ifdef __EMSCRIPTEN__
  (void)path, (void)readAhead;
#else
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return file;
  struct stat about {};
  void* at = MAP_FAILED;
  size_t size = 0;
  // mmap rejects a zero length, so an empty file keeps MAP_FAILED.
  if (::fstat(fd, &about) == 0 && S_ISREG(about.st_mode) && about.st_size > 0) {
    size = static_cast<size_t>(about.st_size);
    // The mapping outlasts the descriptor closed below.
    at = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
  }
  ::close(fd);
  if (at == MAP_FAILED) return file;
  if (readAhead) ::madvise(at, size, MADV_WILLNEED);
  // munmap needs the length, so the deleter captures it.
  file.mapping = std::shared_ptr<const void>(
      at, [size](const void* p) { ::munmap(const_cast<void*>(p), size); });
  file.bytes = {static_cast<const unsigned char*>(at), size};
#endif
  return file;
}

}  // namespace engine
