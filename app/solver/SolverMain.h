#pragma once
// The program's --solve and --replay: both run headless in scenes of their own, keeping no
// progress.
#include <memory>
#include <string>

#include "game/levels/LevelCatalogue.h"

namespace app::solver {

// Prints the winning attempt as a replay (its outcome in the leading comments) and returns 0,
// or says what was tried and returns 1.
int SolveMain(int level, std::shared_ptr<const game::LevelCatalogue> catalogue);
// Plays a replay file; 0 when its expected result came, 1 otherwise (with why).
int ReplayMain(const std::string& file, std::shared_ptr<const game::LevelCatalogue> catalogue);

}  // namespace app::solver
