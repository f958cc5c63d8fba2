#pragma once
// The program's --solve: runs headless in scenes of its own, keeping no progress. The replays
// it prints are played with --replay like any other (app/console/Session.h).
#include <memory>
#include <string>

#include "game/levels/LevelCatalogue.h"

namespace app::solver {

// Prints the winning attempt as a replay (its outcome in the leading comments) and returns 0,
// or says what was tried and returns 1.
int SolveMain(int level, std::shared_ptr<const game::LevelCatalogue> catalogue);

// The program's --solve-all: every level on `threads` threads (0: one a core), each stroke
// found replayed and written to `directory`/level_NN.txt (the directory is made if missing).
// A line a level on standard error, a summary on standard output; 0 when every level was
// cleared by its replay, 1 otherwise.
int SolveAllMain(const std::string& directory, int threads,
                 std::shared_ptr<const game::LevelCatalogue> catalogue);

}  // namespace app::solver
