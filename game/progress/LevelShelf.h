#pragma once
// Where the "My levels" page and the editor keep the player's levels: the data directory's
// level files (PlayerLevels), or, for a scene without a data directory (scripts, tests), a
// shelf in memory that starts empty and is gone with the scene.
#include <optional>
#include <string>
#include <vector>

#include "game/progress/PlayerLevels.h"

namespace engine {
class Scene;
}

namespace game {

class LevelShelf {
 public:
  // Files under <data directory>/levels when the scene's storage has a directory.
  explicit LevelShelf(engine::Scene& scene);

  std::vector<PlayerLevel> List(std::vector<std::string>* problems = nullptr) const;
  // The level of number `id`, if it is kept and reads.
  std::optional<PlayerLevel> Find(int id) const;
  // As PlayerLevels::Save: a level without an id gets the next free number.
  std::string Save(PlayerLevel& level);
  std::string MarkCleared(int id);
  // Deletes the level, its proof and its clear; Save(level) with its id brings it back.
  std::string Remove(int id);

 private:
  std::optional<PlayerLevels> files_;
  std::vector<PlayerLevel> memory_;
};

}  // namespace game
