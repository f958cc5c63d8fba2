#pragma once
// The levels a player made, kept in the data directory's folder "levels", one file a level in
// the catalogue's own notation (level_0001.txt: its target lines), each written atomically.
// Its name is a comment line under the header ("// name: Quiet Comet") when it is not the one
// generated from its number; a file without one (as kept before levels had names), or whose
// name does not pass CleanLevelName, gets that generated name. A published level's clearing
// stroke lies beside it as a replay (level_0001.proof.txt); the
// numbers of the levels the player has cleared are listed in cleared.txt. A damaged file is
// reported and left where it is; it never costs the other levels, nor does anything else in the
// folder (a FIFO, a huge file, "levels" itself a file or a link loop).
#include <filesystem>
#include <string>
#include <vector>

#include "game/levels/LevelCatalogue.h"

namespace game {

struct PlayerLevel {
  PlayerLevel() = default;
  PlayerLevel(int number, LevelDescription what, std::string stroke, bool isCleared,
              std::string called = {})
      : id(number),
        level(std::move(what)),
        proof(std::move(stroke)),
        cleared(isCleared),
        name(std::move(called)) {}

  int id = 0;  // the file's number, from 1; 0 for one never saved
  LevelDescription level;
  std::string proof;  // the replay that clears it; empty for a draft
  bool cleared = false;
  std::string name;  // kept with the level; a generated one when it has none

  bool published() const { return !proof.empty(); }
};

class PlayerLevels {
 public:
  // `folder` is <data directory>/levels; it is made on the first save. With a `readOnly`
  // reason the levels are read but every change is refused with that reason.
  explicit PlayerLevels(std::filesystem::path folder, std::string readOnly = {});

  // Every level in the folder, by number. A file that cannot be read or does not hold a valid
  // level is left out and its message (file, line, what) added to `problems`.
  std::vector<PlayerLevel> List(std::vector<std::string>* problems = nullptr) const;
  // Writes the level (and its proof, or removes a stale one for a draft); a level without an
  // id gets the next free number. Returns an error text, empty on success.
  std::string Save(PlayerLevel& level);
  // Deletes the level, its proof and its cleared mark.
  std::string Remove(int id);
  // Records that the player cleared level `id`.
  std::string MarkCleared(int id);

  const std::filesystem::path& folder() const { return folder_; }
  std::filesystem::path LevelFile(int id) const;
  std::filesystem::path ProofFile(int id) const;

 private:
  std::vector<int> Cleared(std::vector<std::string>* problems) const;
  std::string WriteCleared(const std::vector<int>& ids) const;

  std::filesystem::path folder_;
  std::string readOnly_;
};

}  // namespace game
