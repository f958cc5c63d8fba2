#pragma once
// A map of typed entries kept in one file with a backup beside it (file.bak), both written
// from memory at every save, the file first. Loading never fails: what cannot be read is
// logged and reads as absent. Saving is atomic.
//
// Recovery: an entry whose line is whole but whose tag does not verify (edited or damaged)
// takes its value from the backup where the backup's entry verifies, else reads as absent. A
// file that lost its shape (cut off, a line lost, split or merged, a bad header or end line)
// takes what it still holds, over the backup. A missing file is restored from the backup.
//
// A file that exists but cannot be read (an I/O error, no permission) is never written over:
// the session plays from the backup and saves nothing until the file reads again as what the
// session started from. Save failures are logged once per kind and the player is told once.
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/storage/EntryFile.h"
#include "engine/storage/internal/FileCalls.h"

namespace engine {

class EntryStore {
 public:
  // An empty `file` keeps the entries in memory only. `what` names the store in the log,
  // `noun` in the notices for the player ("progress").
  EntryStore(std::filesystem::path file, EntryTagger tagger, std::string what,
             std::string noun = "progress", FileCalls& calls = SystemFileCalls());

  void Load();
  // Writes the entries now when they changed since the last save. Returns false when the
  // write failed (or the file is held): the entries stay in memory, and a failed save is
  // tried again once they change again, or on Retry. With read-only file calls nothing is
  // written and the save counts as done.
  bool Save();
  // Tries a failed save again now, though nothing changed since (the disk may have room now).
  bool Retry();
  // The last save failed and has not been tried again since.
  bool failing() const { return failed_; }

  const StoredValue* Find(std::string_view key) const;
  void Set(std::string_view key, StoredValue value);
  void Erase(std::string_view key);
  void Clear();
  bool dirty() const { return dirty_; }
  // The file could not be read at load: nothing is written over it.
  bool held() const { return !heldFile_.empty(); }
  const EntryMap& entries() const { return entries_; }
  const std::filesystem::path& file() const { return file_; }
  std::filesystem::path backupFile() const;

  // A short sentence for the player about a trouble not yet shown ("progress could not be
  // saved"), once per trouble; empty when there is none. Taking it clears it.
  std::string TakeNotice();
  // The keys of the entries that neither copy held intact at the last Load (they read as
  // absent), so that the player can be told what was lost; taking them clears them.
  std::vector<std::string> TakeLost();

 private:
  bool ReleaseHold();
  void Tell(const std::string& error, const std::string& notice);
  void Changed();

  std::filesystem::path file_;
  EntryTagger tagger_;
  std::string what_;
  std::string noun_;
  FileCalls* calls_;
  EntryMap entries_;
  bool dirty_ = false;
  bool failed_ = false;             // the last save failed and nothing changed since
  std::filesystem::path heldFile_;  // the file that could not be read, while held
  EntryMap heldBase_;               // what the held session started from
  std::set<std::string> told_;      // failures logged since the last good save
  std::string notice_;
  std::vector<std::string> lost_;
};

}  // namespace engine
