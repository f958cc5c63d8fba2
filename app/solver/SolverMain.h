#pragma once
// The program's --solve: runs headless in scenes of its own, keeping no progress. The replays
// it prints are played with --replay like any other (app/console/Session.h).
#include <memory>
#include <optional>
#include <string>

#include "app/solver/LevelProof.h"
#include "game/levels/LevelCatalogue.h"

namespace app::solver {

// Prints the winning attempt as a replay (its outcome in the leading comments) and returns 0,
// or says what was tried and returns 1.
int SolveMain(int level, std::shared_ptr<const game::LevelCatalogue> catalogue);
// --daily DATE: the day's level, its code and its proof as a replay; 1 when none was proven.
int DailyMain(const std::string& date);
// --daily-book DATE N: the book's lines for N days from DATE; 1 when a day was not proven
// (its line is left out and the reason printed).
int DailyBookMain(const std::string& date, long days);

// The program's --solve-all: every level on `threads` threads (0: one a core), each stroke
// found replayed and written to `directory`/level_NN.txt (the directory is made if missing).
// A line a level on standard error, a summary on standard output; 0 when every level was
// cleared by its replay, 1 otherwise.
int SolveAllMain(const std::string& directory, int threads,
                 std::shared_ptr<const game::LevelCatalogue> catalogue);
// --prove FILE: the stroke that clears the level as a replay (its code in the comments) and 0;
// 1 when the solver finds none within `maxSeconds` (the editor's limit; the level cannot be
// published), with the reason in the editor's words; 2 for a bad file or code.
int ProveMain(const std::string& path, double maxSeconds = kPublishSeconds);
// --publish FILE: proves the level as --prove does and keeps it among the player's levels in
// `dataDir`, with its proof (0); an unproven one is kept as a draft and the reason printed (1);
// 2 as above.
int PublishMain(const std::string& path, const std::string& dataDir,
                double maxSeconds = kPublishSeconds);

}  // namespace app::solver
