#pragma once
// What the stage list tells of each of the 88 levels beside its state: the attempts it took
// (every result up to and including its first clear; later ones leave it as it was), the
// most budget a clear has left, and that clear's stroke, which the player can watch. Kept in
// the progress store beside the level states, each level under its own keys:
//   "levelTries" + i      integer, attempts so far (frozen by the first clear)
//   "levelBest" + i       integer, the best clear's budget left in thousandths (0 to 1000)
//   "levelBestClear" + i  string, that clear's stroke (game/progress/Stroke.h)
// A store written before these keys existed reads as no attempts counted and no best kept.
#include <optional>
#include <string>

#include "game/progress/Stroke.h"

namespace engine {
class SecurePrefs;
}

namespace game {

struct LevelStats {
  int attempts = 0;                 // 0: none counted
  std::optional<int> bestLeft;      // thousandths of the budget, when a clear is known
  std::optional<Stroke> bestClear;  // its stroke, when it was kept and reads back
};

std::string LevelTriesKey(int level);
std::string LevelBestKey(int level);
std::string LevelBestClearKey(int level);

// The stats of `level` (0..87), each key on its own. A damaged or out-of-range value reads as
// absent, with a warning naming its key; the others still read.
LevelStats ReadLevelStats(const engine::SecurePrefs& prefs, int level);

// One result of `level`: counts the attempt while the level was not cleared before it; a
// clear that leaves more of the budget than the best so far (`left`, 0 to 1) becomes the
// best, with `stroke` (nullptr: the stroke is not known, and the best keeps none).
void RecordResult(engine::SecurePrefs& prefs, int level, bool wasCleared, bool cleared, float left,
                  const Stroke* stroke);

// The budget left as the stage list shows it: "46%".
std::string BudgetText(int thousandths);

}  // namespace game
