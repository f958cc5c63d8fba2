#pragma once
// The day's level as the game offers it: looked up in the shipped book of proven days
// (ShippedDailyBook, game/levels/DailyBook.h) and made again from its date. Its clear is kept
// in the progress store apart from the 88 levels' states (game/progress/DailyRecord.h).
#include <optional>

#include "game/levels/CalendarDate.h"
#include "game/play/SingleLevel.h"

namespace game {

// The level of `date`, or nothing when the book has no proven level for it.
std::optional<SingleLevel> DailyLevelOf(const CalendarDate& date);

}  // namespace game
