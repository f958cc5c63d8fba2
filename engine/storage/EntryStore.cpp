#include "engine/storage/internal/EntryStore.h"

#include <algorithm>
#include <utility>

#include "engine/log/Log.h"
#include "engine/storage/AtomicFile.h"

namespace engine {

namespace {

struct LoadedFile {
  bool exists = false;
  std::string error;  // the file may exist but could not be read
  ParsedEntryFile parsed;
};

LoadedFile LoadFile(const std::filesystem::path& path, const EntryTagger& tagger,
                    FileCalls& calls) {
  LoadedFile f;
  FileRead read = ReadWholeFile(path, kMaxEntryFileBytes, calls);
  f.error = std::move(read.error);
  f.exists = read.exists && f.error.empty();
  if (f.exists) f.parsed = ParseEntryFile(read.data, tagger);
  return f;
}

// The damaged entries that read as absent, added to `lost`: those that neither copy held intact.
// When the other copy is whole and never held the key, the damage hit the key itself, and the
// entry it named was recovered or never there.
void NoteLost(const EntryMap& entries, const std::vector<std::string>& damaged,
              const LoadedFile& other, std::vector<std::string>& lost) {
  for (const std::string& key : damaged) {
    if (entries.contains(key) || std::find(lost.begin(), lost.end(), key) != lost.end()) continue;
    if (other.exists && other.parsed.complete &&
        std::find(other.parsed.damaged.begin(), other.parsed.damaged.end(), key) ==
            other.parsed.damaged.end()) {
      continue;
    }
    lost.push_back(key);
  }
}

}  // namespace

EntryStore::EntryStore(std::filesystem::path file, EntryTagger tagger, std::string what,
                       std::string noun, FileCalls& calls)
    : file_(std::move(file)),
      tagger_(std::move(tagger)),
      what_(std::move(what)),
      noun_(std::move(noun)),
      calls_(&calls) {}

std::filesystem::path EntryStore::backupFile() const {
  std::filesystem::path b = file_;
  b += ".bak";
  return b;
}

void EntryStore::Load() {
  lost_.clear();
  entries_.clear();
  dirty_ = false;
  failed_ = false;
  heldFile_.clear();
  heldBase_.clear();
  if (file_.empty()) return;

  LoadedFile main = LoadFile(file_, tagger_, *calls_);
  if (main.exists && main.parsed.complete) {
    entries_ = std::move(main.parsed.entries);
    if (main.parsed.intact) return;
    // Whole lines whose tags fail were edited or damaged in place: the backup, written with
    // the same entries, still holds them. Keys missing from the file can only be those.
    LoadedFile backup =
        main.parsed.damaged.empty() ? LoadedFile{} : LoadFile(backupFile(), tagger_, *calls_);
    size_t recovered = 0;
    for (auto& [key, value] : backup.parsed.entries) {
      if (entries_.emplace(key, value).second) ++recovered;
    }
    if (recovered > 0) {
      log::Warning("{}: {} damaged entr{} of \"{}\" recovered from its backup", what_, recovered,
                   recovered == 1 ? "y" : "ies", file_.string());
    }
    for (const std::string& key : main.parsed.damaged) {
      if (!entries_.contains(key)) {
        log::Warning("{}: entry \"{}\" in \"{}\" failed its check and reads as absent", what_, key,
                     file_.string());
      }
    }
    NoteLost(entries_, main.parsed.damaged, backup, lost_);
    if (main.parsed.damaged.empty()) {
      log::Warning("{}: the end line of \"{}\" failed its check; every entry is sound", what_,
                   file_.string());
    }
    dirty_ = true;  // the next save writes the file whole again
    return;
  }

  LoadedFile backup = LoadFile(backupFile(), tagger_, *calls_);
  if (!main.error.empty() || (!main.exists && !backup.error.empty())) {
    // The newest progress may be in a file that could not be read: play from what could be,
    // but never write over it.
    heldFile_ = main.error.empty() ? backupFile() : file_;
    const std::string& error = main.error.empty() ? backup.error : main.error;
    if (backup.exists) heldBase_ = backup.parsed.entries;
    entries_ = heldBase_;
    log::Error("{}: {}; this session plays from {} and saves nothing over it", what_, error,
               backup.exists ? "its backup" : "nothing stored");
    notice_ = "saved " + noun_ + " could not be read: " + noun_ + " is not saved";
    return;
  }
  if (main.exists) {
    log::Warning("{}: \"{}\" is damaged (cut off or lines lost); recovering what it holds{}", what_,
                 file_.string(), backup.exists ? " over its backup" : ", and it has no backup");
  } else if (backup.exists) {
    log::Warning("{}: \"{}\" is missing; recovering from its backup", what_, file_.string());
  }
  if (!backup.error.empty()) log::Warning("{}: {}", what_, backup.error);
  if (backup.exists) entries_ = std::move(backup.parsed.entries);
  if (main.exists) {
    for (auto& [key, value] : main.parsed.entries) entries_.insert_or_assign(key, value);
    for (const std::string& key : main.parsed.damaged) {
      if (!entries_.contains(key)) {
        log::Warning("{}: entry \"{}\" in \"{}\" failed its check and reads as absent", what_, key,
                     file_.string());
      }
    }
  }
  NoteLost(entries_, main.parsed.damaged, backup, lost_);
  NoteLost(entries_, backup.parsed.damaged, main, lost_);
  // The next save writes the recovered entries.
  dirty_ = main.exists || backup.exists;
}

// A held file that reads again as what the session started from may be written over.
bool EntryStore::ReleaseHold() {
  LoadedFile again = LoadFile(heldFile_, tagger_, *calls_);
  if (!again.error.empty() || !again.exists || !again.parsed.complete ||
      again.parsed.entries != heldBase_) {
    return false;
  }
  log::Info("{}: \"{}\" reads again; saving resumes", what_, heldFile_.string());
  heldFile_.clear();
  heldBase_.clear();
  return true;
}

bool EntryStore::Save() {
  if (!dirty_ || file_.empty()) {
    dirty_ = false;
    return true;
  }
  if (failed_) return false;
  if (calls_->ReadOnly()) return true;  // another process writes this directory
  if (held() && !ReleaseHold()) {
    failed_ = true;  // tried again at the next change
    return false;
  }
  std::string bytes = EncodeEntryFile(entries_, tagger_);
  // The file first: a stop between the two leaves the backup one save behind, never ahead.
  std::string error = WriteFileAtomically(file_, bytes, *calls_);
  if (error.empty()) error = WriteFileAtomically(backupFile(), bytes, *calls_);
  if (!error.empty()) {
    failed_ = true;
    Tell(error, noun_ + " could not be saved");
    return false;
  }
  if (!told_.empty()) log::Info("{}: saved after all", what_);
  dirty_ = false;
  told_.clear();
  return true;
}

bool EntryStore::Retry() {
  failed_ = false;
  return Save();
}

void EntryStore::Tell(const std::string& error, const std::string& notice) {
  // Each kind of failure once until a save succeeds; the player once for all of them.
  if (told_.empty()) notice_ = notice;
  if (told_.insert(error).second) {
    log::Error("{}: could not save: {}; kept in memory and tried again", what_, error);
  }
}

std::string EntryStore::TakeNotice() { return std::exchange(notice_, {}); }

std::vector<std::string> EntryStore::TakeLost() { return std::exchange(lost_, {}); }

void EntryStore::Changed() {
  dirty_ = true;
  failed_ = false;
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
  Changed();
}

void EntryStore::Erase(std::string_view key) {
  auto it = entries_.find(key);
  if (it == entries_.end()) return;
  entries_.erase(it);
  Changed();
}

void EntryStore::Clear() {
  if (entries_.empty()) return;
  entries_.clear();
  Changed();
}

}  // namespace engine
