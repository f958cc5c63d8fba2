#pragma once
// Every level of a catalogue solved in one process: each worker thread takes the next level
// and solves it in scenes of its own (the game's managers are per scene), then plays the
// stroke found back from its replay text, exactly as --replay would.
#include <memory>
#include <string>
#include <vector>

#include "app/solver/Solver.h"
#include "game/levels/LevelCatalogue.h"

namespace app::solver {

struct LevelSolve {
  int level = 0;
  SolveReport report;
  std::string replay;         // the winner as a replay, empty when none was found
  std::string replayFailure;  // why the replay did not clear, empty when it did
  bool ok() const { return report.found && replayFailure.empty(); }
};

// Solves `levels` on `threads` threads (0: one a core); the results in the order given.
std::vector<LevelSolve> SolveLevels(const std::vector<int>& levels,
                                    std::shared_ptr<const game::LevelCatalogue> catalogue,
                                    int threads = 0);

// Plays `replayText` headless in a fresh game scene; empty when every check passed, else what
// failed.
std::string CheckReplayClears(const std::string& replayText, const std::string& name,
                              std::shared_ptr<const game::LevelCatalogue> catalogue);

}  // namespace app::solver
