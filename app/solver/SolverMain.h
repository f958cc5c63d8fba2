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

}  // namespace app::solver
