/*
 * Takes a non-blocking exclusive flock on a file inside the directory and retries until a
 * deadline. The open descriptor carries the lock, so whichever object has it in fd_ owns the lock
 * until it is destroyed or assigned over. A failed Take returns an object that holds nothing, with
 * busy_ or error_ telling the two kinds of failure apart.
 */
#include "engine/storage/DataDirectoryLock.h"

#include <fcntl.h>
#include <unistd.h>

#ifndef __EMSCRIPTEN__
#include <sys/file.h>
#include <sys/stat.h>
#endif

#include <cerrno>
#include <cstring>
#include <thread>
#include <utility>

namespace engine {

DataDirectoryLock::~DataDirectoryLock() {
  if (fd_ >= 0) ::close(fd_);  // closing lets go of the lock
}

// The source is left with -1, so just one destructor closes the descriptor and the lock survives
// the move.
DataDirectoryLock::DataDirectoryLock(DataDirectoryLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      alwaysHeld_(std::exchange(other.alwaysHeld_, false)),
      busy_(other.busy_),
      error_(std::move(other.error_)) {}

DataDirectoryLock& DataDirectoryLock::operator=(DataDirectoryLock&& other) noexcept {
  // Assigning to itself would close the very descriptor it then keeps.
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
    alwaysHeld_ = std::exchange(other.alwaysHeld_, false);
    busy_ = other.busy_;
    error_ = std::move(other.error_);
  }
  return *this;
}

DataDirectoryLock DataDirectoryLock::Take(const std::filesystem::path& dir,
                                          std::chrono::milliseconds wait) {
  DataDirectoryLock lock;
#ifdef __EMSCRIPTEN__
  (void)dir;
  (void)wait;
  lock.alwaysHeld_ = true;
#else
  const std::filesystem::path file = dir / kFileName;
  // Never truncated nor read: the lock is the whole of its meaning.
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
  if (fd < 0) {
    lock.error_ = "cannot open \"" + file.string() + "\": " + std::strerror(errno);
    return lock;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    lock.error_ = "\"" + file.string() + "\" is not a regular file";
    ::close(fd);
    return lock;
  }
  const auto giveUp = std::chrono::steady_clock::now() + wait;
  // LOCK_NB leaves the deadline to this loop: a wait of 0 gives up at the first refusal, while 50
  // ms is refused at about 0, 20, 40 and 60 ms before it reports busy.
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) {
      lock.error_ = "cannot lock \"" + file.string() + "\": " + std::strerror(errno);
      ::close(fd);
      return lock;
    }
    if (std::chrono::steady_clock::now() >= giveUp) {
      lock.busy_ = true;
      ::close(fd);
      return lock;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  lock.fd_ = fd;
#endif
  return lock;
}

}  // namespace engine
