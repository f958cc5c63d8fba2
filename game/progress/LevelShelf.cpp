/*
 * Offers one set of operations on the player's levels over two stores: files under "levels" when
 * the storage has a directory, otherwise a list in memory. The constructor makes that choice once,
 * and each operation passes to the files or does the work on the list itself. The list stays
 * sorted by id, which the numbering of new levels relies on.
 */
#include "game/progress/LevelShelf.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/storage/Storage.h"
#include "game/progress/LevelNames.h"

namespace game {

LevelShelf::LevelShelf(engine::Scene& scene) {
  auto& storage = scene.System<engine::Storage>();
  if (!storage.directory().empty()) {
    files_.emplace(storage.directory() / "levels", storage.readOnly());
  }
}

std::vector<PlayerLevel> LevelShelf::List(std::vector<std::string>* problems) const {
  if (files_) return files_->List(problems);
  return memory_;
}

std::optional<PlayerLevel> LevelShelf::Find(int id) const {
  for (PlayerLevel& level : List()) {
    // List returns a copy, so moving out of it leaves the kept levels whole.
    if (level.id == id) return std::move(level);
  }
  return std::nullopt;
}

std::string LevelShelf::Save(PlayerLevel& level) {
  if (files_) return files_->Save(level);
  level.level.index = 0;
  level.name = CleanLevelName(level.name);
  auto kept = std::find_if(memory_.begin(), memory_.end(),
                           [&](const PlayerLevel& l) { return l.id == level.id; });
  if (level.id > 0 && kept != memory_.end()) {
    // Saving an edit must not change whether the level counts as cleared: the kept flag outlives
    // the overwrite, whatever the caller's copy says.
    bool cleared = kept->cleared;
    if (level.name.empty()) level.name = GeneratedLevelName(level.id);
    *kept = level;
    kept->cleared = cleared;
    return {};
  }
  // The last id is the highest: after 1, 2 and 5 a new level gets 6. A positive id not in the list
  // is kept as given, which is why the list is sorted again below.
  if (level.id <= 0) level.id = memory_.empty() ? 1 : memory_.back().id + 1;
  if (level.name.empty()) level.name = GeneratedLevelName(level.id);
  memory_.push_back(level);
  std::sort(memory_.begin(), memory_.end(),
            [](const PlayerLevel& a, const PlayerLevel& b) { return a.id < b.id; });
  return {};
}

std::string LevelShelf::Remove(int id) {
  if (files_) return files_->Remove(id);
  std::erase_if(memory_, [id](const PlayerLevel& l) { return l.id == id; });
  return {};
}

std::string LevelShelf::MarkCleared(int id) {
  if (files_) return files_->MarkCleared(id);
  for (PlayerLevel& level : memory_) {
    if (level.id == id) level.cleared = true;
  }
  return {};
}

}  // namespace game
