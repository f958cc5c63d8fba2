#pragma once
// Searches for a stroke that clears a level: records the level's motion in a real headless
// run, plans candidates with different waits, speeds, choices and margins, and plays every
// candidate in a fresh headless game scene until one clears the level.
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "app/solver/Attempt.h"
#include "game/levels/LevelCatalogue.h"

namespace app::solver {

struct SolveOptions {
  int maxCandidates = 600;  // candidates played before giving up
  double maxSeconds = 0;    // and the time it may take in all (0: no limit)
  // Gives up at once on a still target that still bombs wall in (WalledInTarget).
  bool refuseWalledIn = false;
  // Set from another thread, the search stops before its next candidate.
  const std::atomic<bool>* cancel = nullptr;
};

struct SolveReport {
  bool found = false;
  Attempt attempt;                               // the winning attempt when found
  Outcome outcome;                               // its outcome, or the last candidate's
  std::string params;                            // what made the winner
  int planned = 0;                               // plans made (some find no way)
  int played = 0;                                // candidates played in the game
  int failedPlans = 0;                           // plans that found no way
  int exploded = 0, missed = 0, unfinished = 0;  // how the played ones failed
  double seconds = 0;
  bool outOfTime = false;  // stopped by maxSeconds
  bool cancelled = false;  // stopped by SolveOptions::cancel
  int walledIn = 0;        // the number of the target found walled in, else 0
  std::string lastPlanFailure;
  std::string Summary() const;  // what was tried and how it went
};

SolveReport Solve(int level, std::shared_ptr<const game::LevelCatalogue> catalogue,
                  const SolveOptions& options = {});

}  // namespace app::solver
