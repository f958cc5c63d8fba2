#include "engine/storage/internal/StoreKey.h"

#include <sodium.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "engine/log/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/EntryFile.h"
#include "engine/storage/internal/Sodium.h"

namespace engine {

namespace {

constexpr size_t kKeyBytes = EntryTagger::kKeyBytes;
// A key file a little too long is a damaged key; one far larger is not read at all.
constexpr size_t kMaxKeyFileBytes = 4096;

std::string Quoted(const std::filesystem::path& p) { return "\"" + p.string() + "\""; }

std::filesystem::path BackupOf(const std::filesystem::path& path) {
  std::filesystem::path b = path;
  b += ".bak";
  return b;
}

std::string_view Bytes(const std::vector<uint8_t>& key) {
  return {reinterpret_cast<const char*>(key.data()), key.size()};
}

// Publishes a new key only if no other process published one first; its backup follows.
std::string CreateKey(const std::filesystem::path& path, FileCalls& calls) {
  std::vector<uint8_t> key(kKeyBytes);
  randombytes_buf(key.data(), key.size());
  const std::filesystem::path temp = TemporaryNameFor(path, ".new");
  std::string error = WriteFileAtomically(temp, Bytes(key), calls);
  sodium_memzero(key.data(), key.size());
  if (!error.empty()) return error;
  int linked = calls.Link(temp.c_str(), path.c_str());
  int err = errno;
  if (linked != 0 && LinksUnsupported(err)) {
    // A filesystem without hard links (the browser's): the key moves into place unless one is
    // there already. Only another process publishing in the same instant could slip between.
    struct stat there {};
    if (calls.Stat(path.c_str(), &there) == 0) {
      err = EEXIST;
    } else {
      linked = calls.Rename(temp.c_str(), path.c_str());
      err = errno;
      if (linked == 0) return {};
    }
  }
  calls.Unlink(temp.c_str());
  if (linked != 0 && err != EEXIST)
    return "cannot create " + Quoted(path) + ": " + std::strerror(err);
  return {};  // the caller reads back whichever key won and backs it up
}

// A whole key read from `path`, or empty.
std::vector<uint8_t> KeyIn(const FileRead& read) {
  if (!read.exists || !read.error.empty() || read.data.size() != kKeyBytes) return {};
  return {read.data.begin(), read.data.end()};
}

void Forget(FileRead& read) { sodium_memzero(read.data.data(), read.data.size()); }

}  // namespace

StoreKeyResult LoadOrCreateStoreKey(const std::filesystem::path& path, bool progressExists,
                                    const StoreKeyCheck& opens, FileCalls& calls) {
  EnsureSodium();
  const std::filesystem::path backupPath = BackupOf(path);
  bool madeAfresh = false;
  bool made = false;  // the key now at `path` is one this call made
  for (int attempt = 0; attempt < 3; ++attempt) {
    StoreKeyResult r;
    FileRead main = ReadWholeFile(path, kMaxKeyFileBytes, calls),
             backup = ReadWholeFile(backupPath, kMaxKeyFileBytes, calls);
    std::vector<uint8_t> mainKey = KeyIn(main), backupKey = KeyIn(backup);
    Forget(main);
    Forget(backup);
    if (!mainKey.empty()) {
      struct stat st {};
      if (calls.Stat(path.c_str(), &st) == 0 && (st.st_mode & 077) != 0) {
        log::Warning("store key {} was readable by others; made it owner-only", Quoted(path));
        calls.Chmod(path.c_str(), 0600);
      }
    }
    if (!mainKey.empty() && (made || opens(mainKey))) {
      if (backupKey != mainKey && backup.error.empty()) {
        if (std::string e = WriteFileAtomically(backupPath, Bytes(mainKey), calls); !e.empty()) {
          log::Warning("store key: cannot back it up: {}", e);
        }
      }
      r.key = std::move(mainKey);
      r.madeAfresh = madeAfresh;
      return r;
    }
    if (!backupKey.empty() && opens(backupKey)) {
      // An unreadable key file is left as it is; a damaged or missing one is restored.
      if (main.error.empty()) {
        log::Warning("store key {} is {}; restored from its backup", Quoted(path),
                     main.exists ? "damaged" : "missing");
        if (std::string e = WriteFileAtomically(path, Bytes(backupKey), calls); !e.empty()) {
          log::Warning("store key: cannot restore it: {}", e);
        }
      } else {
        log::Warning("store key: {}; using its backup", main.error);
      }
      r.key = std::move(backupKey);
      return r;
    }
    if (!main.error.empty()) {
      // It may be whole: never replace what could not be read.
      r.error = main.error;
      return r;
    }
    if (!main.exists && !backup.exists) {
      if (progressExists) madeAfresh = true;
      if (std::string e = CreateKey(path, calls); !e.empty()) {
        r.error = e;
        return r;
      }
      made = true;
      continue;
    }
    // No key left opens the stored progress: keep the key files aside and make a new one.
    for (const std::filesystem::path& p : {path, backupPath}) {
      FileRead there = ReadWholeFile(p, kMaxKeyFileBytes, calls);
      if (!there.exists) continue;
      std::string error;
      std::filesystem::path aside = SetFileAside(p, ".damaged", error, calls);
      if (aside.empty()) {
        r.error = error;
        return r;
      }
      log::Error("store key {} does not open the stored progress; set aside as {}", Quoted(p),
                 Quoted(aside));
    }
  }
  StoreKeyResult failed;
  failed.error = "cannot make a store key at " + Quoted(path);
  return failed;
}

}  // namespace engine
