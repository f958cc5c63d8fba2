#pragma once
// A day of the calendar (proleptic Gregorian), for the daily level: read and written as
// YYYY-MM-DD, counted in days, with its weekday.
#include <optional>
#include <string>
#include <string_view>

namespace game {

struct CalendarDate {
  int year = 2000;
  int month = 1;  // 1 to 12
  int day = 1;    // 1 to the month's length

  bool operator==(const CalendarDate&) const = default;
};

// "2027-03-09"; nothing for any other shape or a day the month does not have. Years 1 to 9999.
std::optional<CalendarDate> ParseDate(std::string_view text);
std::string FormatDate(const CalendarDate& date);
// Days since 1970-01-01 (negative before it), and back.
long DaysSinceEpoch(const CalendarDate& date);
CalendarDate DateOfDay(long daysSinceEpoch);
// 0 Monday ... 6 Sunday.
int Weekday(const CalendarDate& date);
// The date on this machine's clock and in its time zone.
CalendarDate Today();

}  // namespace game
