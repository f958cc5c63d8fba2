#pragma once
// Every file-system call the stores make goes through one FileCalls, so that a test can watch,
// fail or stop each step of a save. The base class passes every call to the system.
#include <sys/stat.h>
#include <sys/types.h>

#include <string_view>

namespace engine {

class FileCalls {
 public:
  // Answer of Before: succeed without making the call (a test's way to leave out fsync's wait).
  static constexpr int kSkipCall = -1;

  virtual ~FileCalls() = default;

  // The system calls of the same names; a failed one returns -1 and sets errno.
  int Open(const char* path, int flags, mode_t mode = 0);
  ssize_t Read(int fd, void* buffer, size_t size);
  ssize_t Write(int fd, const void* data, size_t size);
  int Sync(int fd);
  int Close(int fd);
  int FileStat(int fd, struct stat* st);
  int FileChmod(int fd, mode_t mode);
  int Stat(const char* path, struct stat* st);
  int Chmod(const char* path, mode_t mode);
  int Access(const char* path, int mode);
  int MakeDirectory(const char* path, mode_t mode);
  int Rename(const char* from, const char* to);
  int Link(const char* from, const char* to);
  int Unlink(const char* path);

  // Whether these calls refuse every change to the files: the stores then save nothing, and
  // say nothing of it (another process is the directory's writer).
  virtual bool ReadOnly() const { return false; }

 protected:
  // Runs before each call, named as above, with its path (empty for a descriptor). A positive
  // result fails the call with that errno instead of making it.
  virtual int Before(std::string_view call, std::string_view path) {
    (void)call;
    (void)path;
    return 0;
  }
  // Runs before open, which also gets its flags; by default as Before("open", path).
  virtual int BeforeOpen(std::string_view path, int flags) {
    (void)flags;
    return Before("open", path);
  }
};

// The calls as they are, with nothing watching.
FileCalls& SystemFileCalls();

}  // namespace engine
