/*
 * Opens the authenticated progress store of a directory, or falls back to one in memory. The
 * constructor reads both progress files, has the store key chosen by whether it opens them, sets
 * them aside if the key had to be made afresh, and only then replaces the in-memory store with the
 * one on disk. Each failure on the way fills error_ and notice_ and returns early.
 */
#include "engine/storage/SecurePrefs.h"

#include <sodium.h>

#include "engine/log/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/internal/Sodium.h"
#include "engine/storage/internal/StoreKey.h"

namespace engine {

namespace {

constexpr const char* kWhat = "tamper-resistant store";

std::vector<uint8_t> RandomKey() {
  EnsureSodium();
  std::vector<uint8_t> key(EntryTagger::kKeyBytes);
  randombytes_buf(key.data(), key.size());
  return key;
}

// A file that cannot be read says nothing about the key: the store holds it, unwritten.
bool Readable(const FileRead& f) { return f.exists && f.error.empty(); }

// Whether `key` opens either progress file, or neither could be read to say.
bool Opens(const std::vector<uint8_t>& key, const FileRead (&files)[2]) {
  EntryTagger tagger(key);
  bool anyRead = false;
  for (const FileRead& f : files) {
    if (!Readable(f)) continue;
    anyRead = true;
    ParsedEntryFile parsed = ParseEntryFile(f.data, tagger);
    // One entry that parses under the key is enough, so a partly damaged file does not condemn a
    // good key.
    if (parsed.intact || !parsed.entries.empty()) return true;
  }
  return !anyRead;
}

}  // namespace

SecurePrefs::SecurePrefs() : KeyValueStore(EntryStore({}, EntryTagger(RandomKey()), kWhat)) {}

// Delegating first gives store_ a working in-memory store, which the early returns below leave in
// place.
SecurePrefs::SecurePrefs(const std::filesystem::path& dir, FileCalls& calls) : SecurePrefs() {
  error_ = CreateOwnerOnlyDirectory(dir, calls);
  const std::filesystem::path file = dir / kFileName;
  std::filesystem::path backup = file;
  backup += ".bak";
  StoreKeyResult key;
  if (error_.empty()) {
    // Read before the key is looked up, since candidate keys are tried on this data.
    const FileRead stored[2] = {ReadWholeFile(file, kMaxEntryFileBytes, calls),
                                ReadWholeFile(backup, kMaxEntryFileBytes, calls)};
    key = LoadOrCreateStoreKey(
        dir / kKeyFileName, Readable(stored[0]) || Readable(stored[1]),
        [&](const std::vector<uint8_t>& k) { return Opens(k, stored); }, calls);
    error_ = key.error;
  }
  if (!error_.empty()) {
    log::Error("{}: {}; progress is kept in memory only", kWhat, error_);
    notice_ = "progress cannot be kept on this device";
    return;
  }
  // The old files must be out of the way before the store opens, or a later save could overwrite
  // them.
  if (key.madeAfresh) {
    // Without its key the progress cannot be told from a forgery; keep it for whoever can.
    for (const std::filesystem::path& p : {file, backup}) {
      std::string error;
      std::filesystem::path aside = SetFileAside(p, ".unreadable", error, calls);
      if (!aside.empty()) {
        log::Error("{}: no store key opens \"{}\"; set aside as \"{}\"", kWhat, p.string(),
                   aside.string());
      } else if (ReadWholeFile(p, kMaxEntryFileBytes, calls).exists) {
        error_ = error;
      }
    }
    if (!error_.empty()) {
      log::Error("{}: {}; progress is kept in memory only", kWhat, error_);
      notice_ = "progress cannot be kept on this device";
      return;
    }
    log::Error("{}: the stored progress could not be opened; starting afresh", kWhat);
    notice_ = "saved progress could not be opened: starting afresh";
  }
  store_ = EntryStore(file, EntryTagger(std::move(key.key)), kWhat, "progress", calls);
  store_.Load();
}

}  // namespace engine
