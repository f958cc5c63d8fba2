#pragma once
// How the editor asks for a level to be proven. The program provides the prover (the solver
// is not part of the game), so this stays apart from the editor's screen.
#include <functional>
#include <future>
#include <string>

#include "game/levels/LevelCatalogue.h"

namespace game {

// What the solver says of a level: whether it found a clearing stroke, the stroke as a replay,
// and its outcome in words.
struct LevelProofResult {
  bool found = false;
  std::string proof;
  std::string outcome;
};
// Proves a level away from the game's frame. Without one, publishing is refused with a
// message.
using LevelProver = std::function<std::future<LevelProofResult>(LevelDescription)>;

}  // namespace game
