/*
 * Wraps the POSIX file calls so that a derived class can decide, before each one, whether it goes
 * ahead. A wrapper asks a hook first, BeforeOpen for opening and Before with the call's name
 * otherwise, and passes the answer to Checked with a lambda holding the real call; Close handles
 * the answer itself. Refusals look like the system's own, -1 with errno set, so callers need a
 * single error path.
 */
#include "engine/storage/internal/FileCalls.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace engine {

namespace {

// Fails with `err` when it is positive, skips the call when it is kSkipCall, else makes it.
template <typename Call>
auto Checked(int err, Call call) -> decltype(call()) {
  // Tested before the general nonzero case, or a skip would be reported as a failure.
  if (err == FileCalls::kSkipCall) return 0;
  if (err != 0) {
    errno = err;
    return -1;
  }
  return call();
}

}  // namespace

int FileCalls::Open(const char* path, int flags, mode_t mode) {
  return Checked(BeforeOpen(path, flags), [&] { return ::open(path, flags, mode); });
}

ssize_t FileCalls::Read(int fd, void* buffer, size_t size) {
  // Calls on a descriptor give the hook an empty path, so it can choose them by name only.
  return Checked(Before("read", {}), [&] { return ::read(fd, buffer, size); });
}

ssize_t FileCalls::Write(int fd, const void* data, size_t size) {
  return Checked(Before("write", {}), [&] { return ::write(fd, data, size); });
}

int FileCalls::Sync(int fd) {
  return Checked(Before("fsync", {}), [&] { return ::fsync(fd); });
}

int FileCalls::Close(int fd) {
  // A close that fails still releases the descriptor, as the system's does.
  int err = Before("close", {});
  // Checked would return without closing and leak the descriptor.
  if (err > 0) {
    ::close(fd);
    // Set after ::close, which may change errno itself.
    errno = err;
    return -1;
  }
  return ::close(fd);
}

int FileCalls::FileStat(int fd, struct stat* st) {
  return Checked(Before("fstat", {}), [&] { return ::fstat(fd, st); });
}

int FileCalls::FileChmod(int fd, mode_t mode) {
  return Checked(Before("fchmod", {}), [&] { return ::fchmod(fd, mode); });
}

int FileCalls::Stat(const char* path, struct stat* st) {
  return Checked(Before("stat", path), [&] { return ::stat(path, st); });
}

int FileCalls::Chmod(const char* path, mode_t mode) {
  return Checked(Before("chmod", path), [&] { return ::chmod(path, mode); });
}

int FileCalls::Access(const char* path, int mode) {
  return Checked(Before("access", path), [&] { return ::access(path, mode); });
}

int FileCalls::MakeDirectory(const char* path, mode_t mode) {
  return Checked(Before("mkdir", path), [&] { return ::mkdir(path, mode); });
}

int FileCalls::Rename(const char* from, const char* to) {
  // The hook sees the destination, not the source; Link does the same.
  return Checked(Before("rename", to), [&] { return ::rename(from, to); });
}

int FileCalls::Link(const char* from, const char* to) {
  return Checked(Before("link", to), [&] { return ::link(from, to); });
}

int FileCalls::Unlink(const char* path) {
  return Checked(Before("unlink", path), [&] { return ::unlink(path); });
}

FileCalls& SystemFileCalls() {
  // Stateless: every call goes straight through.
  static FileCalls calls;
  return calls;
}

}  // namespace engine
