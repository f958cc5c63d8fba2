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
  LevelProofResult() = default;
  LevelProofResult(bool isFound, std::string stroke, std::string said)
      : found(isFound), proof(std::move(stroke)), outcome(std::move(said)) {}

  bool found = false;
  std::string proof;
  std::string outcome;
  std::string reason;        // why it is unclearable in a player's words, when the solver knows
  int walledIn = 0;          // the number of the target walled in by bombs (the reason), else 0
  float budgetLeft = -1.0f;  // of 10, what the clearing stroke left; below 0 when unknown
  bool cancelled = false;    // stopped at the editor's request
};
// Proves a level away from the game's frame. Without one, publishing is refused with a
// message.
using LevelProver = std::function<std::future<LevelProofResult>(LevelDescription)>;
// Asks the prover's proof at work to stop soon (its result then says it was cancelled). A
// prover that cannot stop has none: the editor then just stops waiting for its answer.
using LevelProofCancel = std::function<void()>;

}  // namespace game
