#pragma once
// The day's level as the game offers it: looked up in the shipped book of proven days
// (game/levels/DailyBook.h) and made again from its date. Its clear is kept in the progress
// store under "dailyCleared" (the date), apart from the 88 levels' states.
#include <optional>

#include "game/levels/CalendarDate.h"
#include "game/play/SingleLevel.h"

namespace game {

// The book, read once and shared; nullptr (with the error logged) when it is missing or bad.
const struct DailyBook* ShippedDailyBook();
// The level of `date`, or nothing when the book has no proven level for it.
std::optional<SingleLevel> DailyLevelOf(const CalendarDate& date);
// Whether the player cleared the level of `date` (the progress store of the loaded scene).
bool DailyCleared(const CalendarDate& date);

}  // namespace game
