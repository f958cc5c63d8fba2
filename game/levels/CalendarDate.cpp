/*
 * Converts dates between text, fields and a running day number. ParseDate lets through only days
 * that exist, and the two day-count functions are inverses built on years starting in March, which
 * puts the leap day last. Weekday works from the day number, so it needs no calendar rules of its
 * own.
 */
#include "game/levels/CalendarDate.h"

#include <fmt/format.h>

#include <charconv>
#include <ctime>

namespace game {

namespace {

bool LeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && LeapYear(y) ? 29 : kDays[m - 1];
}

bool Digits(std::string_view s, int& out) {
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  // from_chars accepts a minus sign, so "-5" would pass as a month without the check for digits
  // only.
  return ec == std::errc() && end == s.data() + s.size() &&
         s.find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace

std::optional<CalendarDate> ParseDate(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  CalendarDate d;
  if (!Digits(text.substr(0, 4), d.year) || !Digits(text.substr(5, 2), d.month) ||
      !Digits(text.substr(8, 2), d.day)) {
    return std::nullopt;
  }
  // The month is tested before DaysInMonth uses it as a table index.
  if (d.year < 1 || d.month < 1 || d.month > 12 || d.day < 1 ||
      d.day > DaysInMonth(d.year, d.month)) {
    return std::nullopt;
  }
  return d;
}

std::string FormatDate(const CalendarDate& d) {
  return fmt::format("{:04}-{:02}-{:02}", d.year, d.month, d.day);
}

// The civil-date arithmetic of eras of 400 years (146097 days), March-based years.
long DaysSinceEpoch(const CalendarDate& date) {
  long y = date.year - (date.month <= 2 ? 1 : 0);
  // Division truncates toward zero, so a negative year is shifted first: -1 becomes -400 and lands
  // in era -1.
  long era = (y >= 0 ? y : y - 399) / 400;
  long yoe = y - era * 400;
  // For 1970-01-01 the March-based year is 1969: era 4, yoe 369, doy 306, doe 135080. Then 584388
  // + 135080 - 719468 is 0.
  long doy = (153 * (date.month + (date.month > 2 ? -3 : 9)) + 2) / 5 + date.day - 1;
  long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

CalendarDate DateOfDay(long z) {
  z += 719468;
  long era = (z >= 0 ? z : z - 146096) / 146097;
  long doe = z - era * 146097;
  // The corrections take out leap days: the era's last day, 146096, becomes 145999 and gives year
  // 399, where plain division gives 400.
  long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  long mp = (5 * doy + 2) / 153;
  CalendarDate d;
  d.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  d.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  d.year = static_cast<int>(yoe + era * 400 + (d.month <= 2 ? 1 : 0));
  return d;
}

int Weekday(const CalendarDate& date) {
  // 1970-01-01 was a Thursday (3).
  long w = (DaysSinceEpoch(date) + 3) % 7;
  // The remainder keeps its sign: day -4 gives -1, which becomes 6, a Sunday.
  return static_cast<int>(w < 0 ? w + 7 : w);
}

CalendarDate Today() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

}  // namespace game
