#pragma once
// The daily level's clear, kept in the progress store of the loaded scene under
// "dailyCleared": the date of the day last cleared, apart from the 88 levels' states.
#include "game/levels/CalendarDate.h"

namespace game {

inline constexpr const char* kDailyClearedKey = "dailyCleared";

// Keeps `date` as the day cleared.
void RecordDailyClear(const CalendarDate& date);
// Whether the player cleared the level of `date`.
bool DailyCleared(const CalendarDate& date);

}  // namespace game
