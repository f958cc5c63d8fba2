#pragma once
// Proves the daily level: plays the date's candidates (game/levels/DailyLevel.h) through the
// solver, first to last, and keeps the first one it clears, with the stroke that cleared it.
// The game plays a day's level from the book these make (game/levels/DailyBook.h).
#include <memory>
#include <optional>
#include <string>

#include "app/solver/Attempt.h"
#include "app/solver/LevelProof.h"
#include "game/levels/DailyBook.h"
#include "game/levels/DailyLevel.h"

namespace app::solver {

// Candidates tried for one date, and strokes played for each, before giving up.
inline constexpr int kDailyCandidates = 12;
inline constexpr int kDailyStrokesPerCandidate = 40;

struct DailyProof {
  game::DailyEntry entry;        // the date, the candidate and its stroke
  game::LevelDescription level;  // the candidate's level
  Attempt attempt;               // the stroke as an attempt at kSingleLevelSlot
  int candidatesTried = 0;
};

// Empty when no candidate of the date was cleared; then `why` says what was tried.
std::optional<DailyProof> ProveDaily(const game::CalendarDate& date, std::string* why = nullptr);

// The entry's stroke as an attempt at kSingleLevelSlot, and its outcome when played on the
// entry's candidate level.
Attempt AttemptOf(const game::DailyEntry& entry);
Outcome ReplayDaily(const game::DailyEntry& entry);

}  // namespace app::solver
