#include "engine/storage/EntryStore.h"

#include "engine/log/Log.h"
#include "engine/storage/AtomicFile.h"

namespace engine {

namespace {

struct LoadedFile {
  bool exists = false;
  ParsedEntryFile parsed;
};

LoadedFile LoadFile(const std::filesystem::path& path, const EntryTagger& tagger,
                    const std::string& what) {
  LoadedFile f;
  FileRead read = ReadWholeFile(path);
  if (!read.error.empty()) log::Warning("{}: {}", what, read.error);
  f.exists = read.exists && read.error.empty();
  if (f.exists) f.parsed = ParseEntryFile(read.data, tagger);
  return f;
}

void WarnDamaged(const std::string& what, const std::filesystem::path& path,
                 const ParsedEntryFile& parsed) {
  for (const std::string& key : parsed.damaged) {
    log::Warning("{}: entry \"{}\" in \"{}\" failed its check and reads as absent", what, key,
                 path.string());
  }
}

}  // namespace

EntryStore::EntryStore(std::filesystem::path file, EntryTagger tagger, std::string what)
    : file_(std::move(file)), tagger_(std::move(tagger)), what_(std::move(what)) {}

std::filesystem::path EntryStore::backupFile() const {
  std::filesystem::path b = file_;
  b += ".bak";
  return b;
}

void EntryStore::Load() {
  entries_.clear();
  dirty_ = false;
  fileIsGood_ = false;
  if (file_.empty()) return;

  LoadedFile main = LoadFile(file_, tagger_, what_);
  if (main.exists && main.parsed.complete) {
    // Whole lines whose tags fail were edited or damaged in place: they read as absent.
    entries_ = std::move(main.parsed.entries);
    WarnDamaged(what_, file_, main.parsed);
    if (main.parsed.damaged.empty() && !main.parsed.intact) {
      log::Warning("{}: the end line of \"{}\" failed its check; every entry is sound", what_,
                   file_.string());
    }
    fileIsGood_ = main.parsed.intact;
    return;
  }

  LoadedFile backup = LoadFile(backupFile(), tagger_, what_);
  if (main.exists) {
    log::Warning("{}: \"{}\" is damaged (cut off or lines lost); recovering what it holds{}", what_,
                 file_.string(), backup.exists ? " over its backup" : ", and it has no backup");
  } else if (backup.exists) {
    log::Warning("{}: \"{}\" is missing; recovering from its backup", what_, file_.string());
  }
  if (backup.exists) {
    entries_ = std::move(backup.parsed.entries);
    if (!backup.parsed.intact) WarnDamaged(what_, backupFile(), backup.parsed);
  }
  if (main.exists) {
    for (auto& [key, value] : main.parsed.entries) entries_.insert_or_assign(key, value);
    for (const std::string& key : main.parsed.damaged) {
      if (!entries_.contains(key)) {
        log::Warning("{}: entry \"{}\" in \"{}\" failed its check and reads as absent", what_, key,
                     file_.string());
      }
    }
  }
  // The damaged file must not become the backup; the next save writes the recovered entries.
  fileIsGood_ = false;
  dirty_ = main.exists || backup.exists;
}

bool EntryStore::Save() {
  if (!dirty_ || file_.empty()) {
    dirty_ = false;
    return true;
  }
  std::filesystem::path backup = backupFile();
  std::string error = WriteFileAtomically(file_, EncodeEntryFile(entries_, tagger_),
                                          fileIsGood_ ? &backup : nullptr);
  if (!error.empty()) {
    log::Error("{}: could not save: {}", what_, error);
    return false;
  }
  dirty_ = false;
  fileIsGood_ = true;
  return true;
}

const StoredValue* EntryStore::Find(std::string_view key) const {
  auto it = entries_.find(key);
  return it == entries_.end() ? nullptr : &it->second;
}

void EntryStore::Set(std::string_view key, StoredValue value) {
  auto it = entries_.find(key);
  if (it != entries_.end()) {
    if (it->second == value) return;
    it->second = std::move(value);
  } else {
    entries_.emplace(std::string(key), std::move(value));
  }
  dirty_ = true;
}

void EntryStore::Erase(std::string_view key) {
  auto it = entries_.find(key);
  if (it == entries_.end()) return;
  entries_.erase(it);
  dirty_ = true;
}

void EntryStore::Clear() {
  if (entries_.empty()) return;
  entries_.clear();
  dirty_ = true;
}

}  // namespace engine
