#include "engine/storage/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <functional>
#include <thread>

#include "engine/storage/internal/FileEvents.h"

namespace engine {

namespace {

// A link planted in place of a store file is never followed. The browser's filesystem has no
// links but the page's own and refuses O_NOFOLLOW on a file that does not exist yet.
#ifdef __EMSCRIPTEN__
constexpr int kNoFollow = 0;
#else
constexpr int kNoFollow = O_NOFOLLOW;
#endif

std::string Describe(const char* what, const std::filesystem::path& path, int err) {
  return std::string(what) + " \"" + path.string() + "\": " + std::strerror(err);
}

// Closes on every path out, so no error return leaks a descriptor.
class Fd {
 public:
  Fd(FileCalls& calls, int fd) : calls_(calls), fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) calls_.Close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  int Release() {
    int f = fd_;
    fd_ = -1;
    return calls_.Close(f);
  }

 private:
  FileCalls& calls_;
  int fd_;
};

bool WriteAll(FileCalls& calls, int fd, std::string_view data) {
  while (!data.empty()) {
    ssize_t n = calls.Write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// Writes `data` to a new file and makes it durable; the caller renames it into place.
std::string WriteDurably(FileCalls& calls, const std::filesystem::path& path,
                         std::string_view data) {
  Fd fd(calls,
        calls.Open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | kNoFollow, 0600));
  if (fd.get() < 0) return Describe("cannot create", path, errno);
  if (calls.FileChmod(fd.get(), 0600) != 0) return Describe("cannot restrict", path, errno);
  if (!WriteAll(calls, fd.get(), data)) return Describe("cannot write", path, errno);
  if (calls.Sync(fd.get()) != 0) return Describe("cannot flush", path, errno);
  if (fd.Release() != 0) return Describe("cannot close", path, errno);
  return {};
}

std::string SyncDirectory(FileCalls& calls, const std::filesystem::path& dir) {
  Fd fd(calls, calls.Open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.get() < 0) return Describe("cannot open directory", dir, errno);
  // Without this a crash soon after the rename can leave the old name or an empty file.
  if (calls.Sync(fd.get()) != 0 && errno != EINVAL) {
    return Describe("cannot flush directory", dir, errno);
  }
  return {};
}

}  // namespace

FileRead ReadWholeFile(const std::filesystem::path& path, size_t maxBytes, FileCalls& calls) {
  FileRead r;
  Fd fd(calls, calls.Open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | kNoFollow));
  if (fd.get() < 0) {
    // Only "no such file" is a missing file; any other failure may hide one that exists.
    if (errno != ENOENT) {
      r.exists = true;
      r.error = Describe("cannot open", path, errno);
    }
    return r;
  }
  r.exists = true;
  struct stat st {};
  if (calls.FileStat(fd.get(), &st) != 0) {
    r.error = Describe("cannot inspect", path, errno);
    return r;
  }
  if (!S_ISREG(st.st_mode)) {
    r.error = "\"" + path.string() + "\" is not a regular file";
    return r;
  }
  auto tooLarge = [&](uintmax_t size) {
    r.error = "\"" + path.string() + "\" is " + std::to_string(size) + " bytes, more than the " +
              std::to_string(maxBytes) + " allowed; not read";
    r.data.clear();
  };
  if (static_cast<uintmax_t>(st.st_size) > maxBytes) {
    tooLarge(static_cast<uintmax_t>(st.st_size));
    return r;
  }
  r.data.reserve(static_cast<size_t>(st.st_size));
  char buffer[16384];
  while (true) {
    ssize_t n = calls.Read(fd.get(), buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      r.error = Describe("cannot read", path, errno);
      r.data.clear();
      return r;
    }
    if (n == 0) break;
    // A file that grows while it is read is held to the same cap.
    if (r.data.size() + static_cast<size_t>(n) > maxBytes) {
      tooLarge(r.data.size() + static_cast<size_t>(n));
      return r;
    }
    r.data.append(buffer, static_cast<size_t>(n));
  }
  return r;
}

std::filesystem::path TemporaryNameFor(const std::filesystem::path& path, std::string_view tag) {
  // A thread writes one file at a time, so the process and the thread make the name unique.
#ifdef __linux__
  unsigned long thread = static_cast<unsigned long>(::gettid());
#else
  unsigned long thread =
      static_cast<unsigned long>(std::hash<std::thread::id>{}(std::this_thread::get_id()));
#endif
  std::filesystem::path temp = path;
  temp += std::string(tag) + "." + std::to_string(::getpid()) + "." + std::to_string(thread);
  return temp;
}

bool LinksUnsupported(int error) {
  return error == EMLINK || error == EPERM || error == ENOTSUP || error == ENOSYS;
}

std::string WriteFileAtomically(const std::filesystem::path& path, std::string_view data,
                                FileCalls& calls) {
  const std::filesystem::path temp = TemporaryNameFor(path, ".tmp");
  if (std::string e = WriteDurably(calls, temp, data); !e.empty()) {
    calls.Unlink(temp.c_str());
    return e;
  }
  if (calls.Rename(temp.c_str(), path.c_str()) != 0) {
    int err = errno;
    calls.Unlink(temp.c_str());
    return Describe("cannot replace", path, err);
  }
  std::string error = SyncDirectory(calls, path.parent_path());
  if (error.empty()) NotifyFilesWritten();
  return error;
}

std::string CreateOwnerOnlyDirectory(const std::filesystem::path& dir, FileCalls& calls) {
  if (dir.empty()) return "the data directory is an empty path";
  std::filesystem::path partial;
  for (const auto& part : dir) {
    partial /= part;
    if (calls.MakeDirectory(partial.c_str(), 0700) == 0 || errno == EEXIST) continue;
    int err = errno;
    // Some filesystems give another error for a folder that is there (the browser's for "/").
    struct stat there {};
    if (calls.Stat(partial.c_str(), &there) == 0 && S_ISDIR(there.st_mode)) continue;
    return Describe("cannot create directory", partial, err);
  }
  struct stat st {};
  if (calls.Stat(dir.c_str(), &st) != 0) return Describe("cannot inspect", dir, errno);
  if (!S_ISDIR(st.st_mode)) return "\"" + dir.string() + "\" is not a directory";
  if (calls.Access(dir.c_str(), W_OK | X_OK) != 0) return Describe("cannot write to", dir, errno);
  return {};
}

std::filesystem::path SetFileAside(const std::filesystem::path& path, const std::string& suffix,
                                   std::string& error, FileCalls& calls) {
  for (int n = 1; n < 1000; ++n) {
    std::filesystem::path aside = path;
    aside += suffix;
    if (n > 1) aside += "." + std::to_string(n);
    // A second name first, then the first one goes: no other file is ever replaced.
    if (calls.Link(path.c_str(), aside.c_str()) != 0) {
      if (errno == EEXIST) continue;
      int err = errno;
      if (!LinksUnsupported(err)) {
        error = Describe("cannot set aside", path, err);
        return {};
      }
      // Without hard links (the browser's filesystem): renamed aside when the name is free.
      struct stat there {};
      if (calls.Stat(aside.c_str(), &there) == 0) continue;
      if (calls.Rename(path.c_str(), aside.c_str()) != 0) {
        error = Describe("cannot set aside", path, errno);
        return {};
      }
    } else if (calls.Unlink(path.c_str()) != 0) {
      error = Describe("cannot set aside", path, errno);
      return {};
    }
    if (std::string e = SyncDirectory(calls, path.parent_path()); !e.empty()) {
      error = e;
      return {};
    }
    return aside;
  }
  error = "cannot set aside \"" + path.string() + "\": every name beside it is taken";
  return {};
}

}  // namespace engine
