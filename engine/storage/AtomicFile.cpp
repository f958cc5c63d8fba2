#include "engine/storage/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

namespace {

std::string Describe(const char* what, const std::filesystem::path& path, int err) {
  return std::string(what) + " \"" + path.string() + "\": " + std::strerror(err);
}

// Closes on every path out, so no error return leaks a descriptor.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  int Release() {
    int f = fd_;
    fd_ = -1;
    return ::close(f);
  }

 private:
  int fd_;
};

bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// Writes `data` to a new file and makes it durable; the caller renames it into place.
std::string WriteDurably(const std::filesystem::path& path, std::string_view data) {
  Fd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600));
  if (fd.get() < 0) return Describe("cannot create", path, errno);
  if (::fchmod(fd.get(), 0600) != 0) return Describe("cannot restrict", path, errno);
  if (!WriteAll(fd.get(), data)) return Describe("cannot write", path, errno);
  if (::fsync(fd.get()) != 0) return Describe("cannot flush", path, errno);
  if (fd.Release() != 0) return Describe("cannot close", path, errno);
  return {};
}

std::string SyncDirectory(const std::filesystem::path& dir) {
  Fd fd(::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.get() < 0) return Describe("cannot open directory", dir, errno);
  // Without this a crash soon after the rename can leave the old name or an empty file.
  if (::fsync(fd.get()) != 0 && errno != EINVAL)
    return Describe("cannot flush directory", dir, errno);
  return {};
}

// The backup is a second name for the current file, so the current name never goes missing.
std::string KeepBackup(const std::filesystem::path& path, const std::filesystem::path& backup) {
  if (::unlink(backup.c_str()) != 0 && errno != ENOENT) {
    return Describe("cannot replace backup", backup, errno);
  }
  if (::link(path.c_str(), backup.c_str()) == 0) return {};
  if (errno == ENOENT) return {};  // no current file yet: nothing to keep
  // Filesystems without hard links: copy it instead, just as safely.
  FileRead old = ReadWholeFile(path);
  if (!old.error.empty()) return old.error;
  if (!old.exists) return {};
  return WriteFileAtomically(backup, old.data);
}

}  // namespace

FileRead ReadWholeFile(const std::filesystem::path& path) {
  FileRead r;
  Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
  if (fd.get() < 0) {
    if (errno != ENOENT) {
      r.exists = true;
      r.error = Describe("cannot open", path, errno);
    }
    return r;
  }
  r.exists = true;
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) {
    r.error = Describe("cannot inspect", path, errno);
    return r;
  }
  if (!S_ISREG(st.st_mode)) {
    r.error = "\"" + path.string() + "\" is not a regular file";
    return r;
  }
  char buffer[16384];
  while (true) {
    ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      r.error = Describe("cannot read", path, errno);
      r.data.clear();
      return r;
    }
    if (n == 0) break;
    r.data.append(buffer, static_cast<size_t>(n));
  }
  return r;
}

std::string WriteFileAtomically(const std::filesystem::path& path, std::string_view data,
                                const std::filesystem::path* backup) {
  std::filesystem::path temp = path;
  temp += ".tmp";
  if (std::string e = WriteDurably(temp, data); !e.empty()) {
    ::unlink(temp.c_str());
    return e;
  }
  if (backup) {
    if (std::string e = KeepBackup(path, *backup); !e.empty()) {
      ::unlink(temp.c_str());
      return e;
    }
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    int err = errno;
    ::unlink(temp.c_str());
    return Describe("cannot replace", path, err);
  }
  return SyncDirectory(path.parent_path());
}

std::string CreateOwnerOnlyDirectory(const std::filesystem::path& dir) {
  if (dir.empty()) return "the data directory is an empty path";
  std::filesystem::path partial;
  for (const auto& part : dir) {
    partial /= part;
    if (::mkdir(partial.c_str(), 0700) == 0 || errno == EEXIST) continue;
    return Describe("cannot create directory", partial, errno);
  }
  struct stat st {};
  if (::stat(dir.c_str(), &st) != 0) return Describe("cannot inspect", dir, errno);
  if (!S_ISDIR(st.st_mode)) return "\"" + dir.string() + "\" is not a directory";
  if (::access(dir.c_str(), W_OK | X_OK) != 0) return Describe("cannot write to", dir, errno);
  return {};
}

}  // namespace engine
