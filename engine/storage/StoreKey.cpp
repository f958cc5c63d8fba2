#include "engine/storage/StoreKey.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/log/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/EntryFile.h"
#include "engine/storage/Sodium.h"

namespace engine {

namespace {

constexpr size_t kKeyBytes = EntryTagger::kKeyBytes;

std::string Quoted(const std::filesystem::path& p) { return "\"" + p.string() + "\""; }

// Publishes a new key only if no other process published one first.
StoreKeyResult CreateKey(const std::filesystem::path& path) {
  StoreKeyResult r;
  std::vector<uint8_t> key(kKeyBytes);
  randombytes_buf(key.data(), key.size());
  std::filesystem::path temp = path;
  temp += ".new";
  std::string error = WriteFileAtomically(
      temp, std::string_view(reinterpret_cast<const char*>(key.data()), key.size()));
  sodium_memzero(key.data(), key.size());
  if (!error.empty()) {
    r.error = error;
    return r;
  }
  int linked = ::link(temp.c_str(), path.c_str());
  int err = errno;
  ::unlink(temp.c_str());
  if (linked != 0 && err != EEXIST) {
    r.error = "cannot create " + Quoted(path) + ": " + std::strerror(err);
    return r;
  }
  return r;  // the caller reads back whichever key won
}

}  // namespace

StoreKeyResult LoadOrCreateStoreKey(const std::filesystem::path& path) {
  EnsureSodium();
  for (int attempt = 0; attempt < 3; ++attempt) {
    StoreKeyResult r;
    FileRead read = ReadWholeFile(path);
    if (!read.error.empty()) {
      r.error = read.error;
      return r;
    }
    if (!read.exists) {
      r = CreateKey(path);
      if (!r.error.empty()) return r;
      continue;
    }
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && (st.st_mode & 077) != 0) {
      log::Warning("store key {} was readable by others; made it owner-only", Quoted(path));
      ::chmod(path.c_str(), 0600);
    }
    if (read.data.size() == kKeyBytes) {
      r.key.assign(read.data.begin(), read.data.end());
      sodium_memzero(read.data.data(), read.data.size());
      return r;
    }
    std::filesystem::path aside = path;
    aside += ".damaged";
    log::Error(
        "store key {} is damaged ({} bytes, not {}); set aside as {}; a new key is made "
        "and the tamper-resistant entries read as absent",
        Quoted(path), read.data.size(), kKeyBytes, Quoted(aside));
    if (::rename(path.c_str(), aside.c_str()) != 0) {
      r.error = "cannot set aside " + Quoted(path) + ": " + std::strerror(errno);
      return r;
    }
  }
  StoreKeyResult failed;
  failed.error = "cannot make a store key at " + Quoted(path);
  return failed;
}

}  // namespace engine
