#pragma once
// Things that are not what a file of the data directory should be, put in its place: a FIFO
// (whose open would wait for a writer for ever), a 4 GiB sparse file (no disk used), a
// directory. And a guard that ends a test that hangs instead of letting it wait for ever.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace testing_support {

enum class OddFile { Fifo, Oversized, Directory };

inline const char* OddFileName(OddFile kind) {
  switch (kind) {
    case OddFile::Fifo:
      return "a FIFO";
    case OddFile::Oversized:
      return "a 4 GiB sparse file";
    case OddFile::Directory:
      return "a directory";
  }
  return "?";
}

inline constexpr off_t kOddFileBytes = off_t{4} << 30;

// Replaces whatever is at `path` by `kind`; false when the system would not make it.
inline bool PutOddFile(const std::filesystem::path& path, OddFile kind) {
  std::error_code ec;
  std::filesystem::remove_all(path, ec);
  switch (kind) {
    case OddFile::Fifo:
      return ::mkfifo(path.c_str(), 0600) == 0;
    case OddFile::Oversized: {
      int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
      if (fd < 0) return false;
      bool made = ::ftruncate(fd, kOddFileBytes) == 0;
      ::close(fd);
      return made;
    }
    case OddFile::Directory:
      return ::mkdir(path.c_str(), 0700) == 0;
  }
  return false;
}

// While it lives, a test that makes no progress for `seconds` ends the test program with a
// line that says so, rather than waiting for ever.
class HangGuard {
 public:
  explicit HangGuard(unsigned seconds) {
    struct sigaction action {};
    action.sa_handler = [](int) {
      static const char kLine[] = "the test hung: no answer within its time\n";
      (void)!::write(2, kLine, sizeof kLine - 1);
      ::_exit(1);
    };
    ::sigaction(SIGALRM, &action, &previous_);
    ::alarm(seconds);
  }
  ~HangGuard() {
    ::alarm(0);
    ::sigaction(SIGALRM, &previous_, nullptr);
  }
  HangGuard(const HangGuard&) = delete;
  HangGuard& operator=(const HangGuard&) = delete;

 private:
  struct sigaction previous_ {};
};

}  // namespace testing_support
