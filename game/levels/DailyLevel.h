#pragma once
// The daily level: made from the date alone, so everyone gets the same one on the same day.
// A date gives a sequence of candidates (attempt 0, 1, ...); the first that the solver clears
// is the day's level (the solver lives outside the game: app/solver/DailyProof.h). The week
// grows harder from Monday (one or two still targets) to Sunday (four, moving fast, with
// bombs and a Mars body in the way).
#include "game/levels/CalendarDate.h"
#include "game/levels/LevelCatalogue.h"

namespace game {

// 1 on Mondays ... 7 on Sundays.
int DailyDifficulty(const CalendarDate& date);
// Candidate `attempt` of `date`: always a valid level (index 0), the same on every machine.
LevelDescription MakeDailyCandidate(const CalendarDate& date, int attempt);

}  // namespace game
