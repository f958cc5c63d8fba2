#pragma once
// A map of typed entries kept in one file with a backup beside it (file.bak). Loading never
// fails: what cannot be read is logged and reads as absent. Saving is atomic.
//
// Recovery: an entry whose line is whole but whose tag does not verify (edited or damaged)
// reads as absent. A file that lost its shape (cut off, a line lost, split or merged, a bad
// header or end line) takes what it still holds, over the backup, which is at most one save
// behind. A damaged file never becomes the backup.
#include <filesystem>
#include <string>

#include "engine/storage/EntryFile.h"

namespace engine {

class EntryStore {
 public:
  // An empty `file` keeps the entries in memory only. `what` names the store in messages.
  EntryStore(std::filesystem::path file, EntryTagger tagger, std::string what);

  void Load();
  // Writes the entries now when they changed since the last save. Logs and returns false
  // when the write failed; the entries stay in memory and the next save tries again.
  bool Save();

  const StoredValue* Find(std::string_view key) const;
  void Set(std::string_view key, StoredValue value);
  void Erase(std::string_view key);
  void Clear();
  bool dirty() const { return dirty_; }
  const EntryMap& entries() const { return entries_; }
  const std::filesystem::path& file() const { return file_; }
  std::filesystem::path backupFile() const;

 private:
  std::filesystem::path file_;
  EntryTagger tagger_;
  std::string what_;
  EntryMap entries_;
  bool dirty_ = false;
  bool fileIsGood_ = false;  // the file on disk is whole and ours: fit to become the backup
};

}  // namespace engine
