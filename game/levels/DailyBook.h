#pragma once
// The daily levels already proven, one line a day, shipped as assets/daily/book.txt:
//
//   2027-01-01 0 wait 12 : 10.125 4.5 10.25 5.5 ...
//
// the date, the candidate the solver cleared first (MakeDailyCandidate), the frames waited
// after the level's start before the press, then the stroke's points (world x, z, one a frame).
// The game takes the day's level and its proof from here; flightline --daily-book writes it.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"
#include "game/levels/CalendarDate.h"

namespace game {

struct DailyEntry {
  CalendarDate date;
  int attempt = 0;
  int waitFrames = 0;
  std::vector<engine::Vec2> points;
};

struct DailyBook {
  std::map<long, DailyEntry> days;  // by DaysSinceEpoch
  const DailyEntry* Find(const CalendarDate& date) const;
};

struct DailyBookLoad {
  std::optional<DailyBook> book;
  std::string error;  // "file:line: what"; set exactly when book is empty
  bool ok() const { return book.has_value(); }
};

std::string FormatDailyEntry(const DailyEntry& entry);
DailyBookLoad ParseDailyBook(std::string_view text, std::string_view file);
DailyBookLoad LoadDailyBook(const std::string& path);
std::string DefaultDailyBookPath();
// The book, read once and shared; nullptr (with the error logged) when it is missing or bad.
const DailyBook* ShippedDailyBook();

}  // namespace game
