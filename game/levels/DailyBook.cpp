/*
 * Reads the book of daily levels from text into a map keyed by day number, and writes single
 * entries in the same line format. ParseDailyBook goes line by line and stops at the first fault,
 * so a book is returned whole or not at all. LoadDailyBook puts the file reading in front of it,
 * and ShippedDailyBook keeps the result of one load for the rest of the run.
 */
#include "game/levels/DailyBook.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <memory>

#include "engine/assets/AssetFolder.h"
#include "engine/log/Log.h"
#include "engine/storage/AtomicFile.h"
#include "game/levels/ReplayLine.h"

namespace game {

namespace {

constexpr size_t kMaxBookBytes = 8 << 20;
constexpr int kMaxAttempt = 1000;
constexpr int kMaxWait = 100000;
constexpr size_t kMaxPoints = 2000;

// The whole word must be the number: "12x" and an empty word fail. `out` may already be
// overwritten when the range check fails, so use it only after true.
bool Integer(std::string_view word, int min, int max, int& out) {
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
  return ec == std::errc() && end == word.data() + word.size() && !word.empty() && out >= min &&
         out <= max;
}

// Coordinates as the replays write them, so a stroke read back is the one proven.
std::string Coordinate(float v) {
  // There are always three decimals here, so stripping zeros stops at the point at the latest:
  // "4.500" becomes "4.5", and "100.000" becomes "100." and then "100". A tiny negative such as
  // -0.0001 ends as "-0" and is written "0".
  std::string s = fmt::format("{:.3f}", v);
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  return s == "-0" ? "0" : s;
}

// A coordinate of the book, as replay::ParseCoordinate reads it but without strtof, which was
// most of the first frame's cost: a plain decimal of at most 15 digits, 8 of them after the
// point, is its digits over a power of ten, both exact in a double, and that quotient rounded to
// a float is the float nearest the decimal (its distance from any halfway point between floats
// is more than the double's rounding). Any other word is left to ParseCoordinate.
bool BookCoordinate(std::string_view word, float& out) {
  std::string_view digits = word;
  const bool negative = !digits.empty() && digits.front() == '-';
  if (negative) digits.remove_prefix(1);
  uint64_t mantissa = 0;
  int count = 0, decimals = -1;
  // "-10.125" gives mantissa 10125 with 3 decimals, so 10125 / 1000, negated at the end. A second
  // point is not a digit and sends the word to ParseCoordinate.
  for (char c : digits) {
    if (c == '.' && decimals < 0) {
      decimals = 0;
      continue;
    }
    if (c < '0' || c > '9' || ++count > 15) return replay::ParseCoordinate(word, out);
    mantissa = mantissa * 10 + static_cast<uint64_t>(c - '0');
    if (decimals >= 0) ++decimals;
  }
  // `decimals` stays -1 without a point, so "5" is divided by 1. "5." has 0 decimals and goes to
  // ParseCoordinate.
  if (count == 0 || decimals == 0 || decimals > 8) return replay::ParseCoordinate(word, out);
  static constexpr double kTens[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};
  const double value = static_cast<double>(mantissa) / kTens[std::max(decimals, 0)];
  out = static_cast<float>(negative ? -value : value);
  return std::fabs(out) <= replay::kMaxCoordinate;
}

}  // namespace

// The pointer leads into the map and holds only while the book lives and keeps that entry.
const DailyEntry* DailyBook::Find(const CalendarDate& date) const {
  auto it = days.find(DaysSinceEpoch(date));
  return it == days.end() ? nullptr : &it->second;
}

std::string FormatDailyEntry(const DailyEntry& e) {
  std::string out = fmt::format("{} {} wait {} :", FormatDate(e.date), e.attempt, e.waitFrames);
  for (engine::Vec2 p : e.points) out += " " + Coordinate(p.x) + " " + Coordinate(p.y);
  return out;
}

DailyBookLoad ParseDailyBook(std::string_view text, std::string_view file) {
  DailyBookLoad load;
  DailyBook book;
  int number = 0;
  // Returns a copy of `load` whose book is still empty, since the book is moved in only after the
  // last line. This keeps the rule that either the error or the book is set.
  auto fail = [&](const std::string& what) {
    load.error = fmt::format("{}:{}: {}", file, number, what);
    return load;
  };
  if (text.size() > kMaxBookBytes) {
    load.error = fmt::format("{}: larger than {} bytes; not a daily book", file, kMaxBookBytes);
    return load;
  }
  for (size_t start = 0; start < text.size();) {
    // find gives npos on a last line without a newline; the minimum turns that into the end of the
    // text.
    size_t end = std::min(text.find('\n', start), text.size());
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++number;
    // Cut before the blank check, so a line holding only a comment is skipped, though it still
    // counts in `number`.
    if (size_t c = line.find("//"); c != std::string_view::npos) line = line.substr(0, c);
    line = replay::Trim(line);
    if (line.empty()) continue;
    DailyEntry e;
    std::string_view word = replay::TakeWord(line);
    std::optional<CalendarDate> date = ParseDate(word);
    if (!date) return fail(fmt::format("\"{:.20}\" is not a date like 2027-01-31", word));
    e.date = *date;
    if (!Integer(replay::TakeWord(line), 0, kMaxAttempt, e.attempt)) {
      return fail(fmt::format("the candidate is not a number from 0 to {}", kMaxAttempt));
    }
    // The order of the two calls matters, as each takes the next word off `line`; || runs the left
    // one first.
    if (replay::TakeWord(line) != "wait" ||
        !Integer(replay::TakeWord(line), 0, kMaxWait, e.waitFrames)) {
      return fail(fmt::format("expected \"wait\" and frames from 0 to {}", kMaxWait));
    }
    if (replay::TakeWord(line) != ":") return fail("expected \":\" before the stroke's points");
    while (!line.empty()) {
      engine::Vec2 p;
      if (!BookCoordinate(replay::TakeWord(line), p.x) ||
          !BookCoordinate(replay::TakeWord(line), p.y)) {
        return fail("a point is not two coordinates (world x and z)");
      }
      // Checked before adding, so a stroke of exactly kMaxPoints is accepted.
      if (e.points.size() == kMaxPoints)
        return fail(fmt::format("more than {} points", kMaxPoints));
      e.points.push_back(p);
    }
    if (e.points.empty()) return fail("the stroke has no point");
    // emplace leaves an existing day alone and reports it, so a repeated date is an error rather
    // than a silent replacement. The message uses `date` because `e` may have been moved from.
    if (!book.days.emplace(DaysSinceEpoch(*date), std::move(e)).second) {
      return fail(FormatDate(*date) + " is listed twice");
    }
  }
  load.book = std::move(book);
  return load;
}

DailyBookLoad LoadDailyBook(const std::string& path) {
  engine::FileRead read = engine::ReadWholeFile(path);
  DailyBookLoad load;
  if (!read.exists) {
    load.error = path + ": cannot open the daily book";
  } else if (!read.error.empty()) {
    load.error = read.error;
  } else {
    load = ParseDailyBook(read.data, path);
  }
  return load;
}

std::string DefaultDailyBookPath() { return (engine::AssetFolder() / "daily/book.txt").string(); }

const DailyBook* ShippedDailyBook() {
  // Runs on the first call only. A failed load is kept as nullptr too, so the error is logged once
  // and the file is not tried again until the next start.
  static const std::unique_ptr<const DailyBook> book = [] {
    DailyBookLoad load = LoadDailyBook(DefaultDailyBookPath());
    if (!load.ok()) {
      engine::log::Error("{}", load.error);
      return std::unique_ptr<const DailyBook>();
    }
    return std::make_unique<const DailyBook>(std::move(*load.book));
  }();
  return book.get();
}

}  // namespace game
