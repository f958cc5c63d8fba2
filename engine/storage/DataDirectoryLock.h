#pragma once
// One writer per data directory: an advisory lock (flock) on the file flightline.lock in it,
// held for as long as this object lives. The system lets go of it when the process ends,
// however it ends, so a killed game never leaves the directory locked. In the browser, where
// one page owns its copy of the directory, it is always held.
#include <chrono>
#include <filesystem>
#include <string>

namespace engine {

class DataDirectoryLock {
 public:
  static constexpr const char* kFileName = "flightline.lock";

  DataDirectoryLock() = default;  // holds nothing
  ~DataDirectoryLock();
  DataDirectoryLock(DataDirectoryLock&& other) noexcept;
  DataDirectoryLock& operator=(DataDirectoryLock&& other) noexcept;
  DataDirectoryLock(const DataDirectoryLock&) = delete;
  DataDirectoryLock& operator=(const DataDirectoryLock&) = delete;

  // Takes the lock of `dir` (which exists), waiting up to `wait` while another holds it.
  static DataDirectoryLock Take(const std::filesystem::path& dir,
                                std::chrono::milliseconds wait = std::chrono::milliseconds(0));

  bool held() const { return fd_ >= 0 || alwaysHeld_; }
  // Another process holds it (still, after the wait).
  bool busy() const { return busy_; }
  // Why the lock could not be taken when nobody else holds it (a filesystem without locks).
  const std::string& error() const { return error_; }

 private:
  int fd_ = -1;
  bool alwaysHeld_ = false;
  bool busy_ = false;
  std::string error_;
};

}  // namespace engine
