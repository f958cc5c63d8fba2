// The daily level: the same level and proof for a date on every run, harder through the week,
// and every day of the shipped book cleared by the stroke stored for it.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/solver/DailyProof.h"
#include "game/levels/DailyBook.h"
#include "game/levels/LevelCatalogueFormat.h"
#include "game/levels/LevelCatalogueLoader.h"
#include "game/levels/ReplayLine.h"

namespace app::solver {
namespace {

using game::CalendarDate;

// Loads the shipped book once per process and shares it between the tests. If loading fails, each
// call records a failure and returns an empty book, so callers always get a valid reference.
const game::DailyBook& Book() {
  static const game::DailyBookLoad load = game::LoadDailyBook(game::DefaultDailyBookPath());
  if (!load.ok()) ADD_FAILURE() << load.error;
  static const game::DailyBook empty;
  return load.ok() ? *load.book : empty;
}

TEST(CalendarDate, ReadsWritesAndCountsDays) {
  EXPECT_EQ(game::ParseDate("2027-02-28"), (CalendarDate{2027, 2, 28}));
  EXPECT_EQ(game::ParseDate("2028-02-29"), (CalendarDate{2028, 2, 29}));
  // Beyond impossible dates, the form is strict: four digits, two and two, with no sign and
  // nothing after. 2027-02-29 fails because 2027 is not a leap year.
  for (const char* bad : {"2027-02-29", "2027-13-01", "2027-00-10", "27-01-01", "2027-1-01",
                          "2027-01-01x", "+027-01-01", "0000-01-01", ""}) {
    EXPECT_FALSE(game::ParseDate(bad)) << bad;
  }
  EXPECT_EQ(game::DaysSinceEpoch({1970, 1, 1}), 0);
  // Thirty years of 365 days are 10950, the seven leap days from 1972 to 1996 make 10957, and
  // January and the 29 days of February 2000 add 60.
  EXPECT_EQ(game::DaysSinceEpoch({2000, 3, 1}), 11017);
  EXPECT_EQ(game::Weekday({2026, 12, 21}), 0);  // a Monday
  EXPECT_EQ(game::Weekday({2027, 1, 3}), 6);    // a Sunday
  // Starts before 1970 so that negative day numbers are covered. The step of 13 shares no factor
  // with 7, so the days checked fall on all the weekdays.
  for (long day = -800; day < 30000; day += 13) {
    CalendarDate d = game::DateOfDay(day);
    ASSERT_EQ(game::DaysSinceEpoch(d), day) << game::FormatDate(d);
    ASSERT_EQ(game::ParseDate(game::FormatDate(d)), d);
  }
}

TEST(DailyLevel, CandidatesAreValidLevelsThatGrowHarderThroughTheWeek) {
  size_t previous = 0;
  for (int day = 0; day < 7; ++day) {
    CalendarDate date = game::DateOfDay(game::DaysSinceEpoch({2027, 3, 8}) + day);  // Monday on
    EXPECT_EQ(game::DailyDifficulty(date), day + 1);
    game::LevelDescription level = game::MakeDailyCandidate(date, 0);
    std::string text = game::FormatLevelLines(level);
    // A candidate depends only on its date and number: asking again gives the same text, and
    // another number gives a different level.
    EXPECT_EQ(text, game::FormatLevelLines(game::MakeDailyCandidate(date, 0)));
    EXPECT_NE(text, game::FormatLevelLines(game::MakeDailyCandidate(date, 1)));
    game::LevelLoad load = game::ParseSingleLevel(text, "daily");
    ASSERT_TRUE(load.ok()) << load.error;
    // Writing the parsed level again must give the same text, so nothing is lost between the two
    // forms.
    EXPECT_EQ(game::FormatLevelLines(*load.level), text);
    // The number of targets may stay the same from one day to the next but must not drop.
    EXPECT_GE(level.targets.size(), previous) << text;
    previous = level.targets.size();
  }
  EXPECT_EQ(game::MakeDailyCandidate({2027, 3, 8}, 0).targets.size(), 1u);  // Monday: one
}

TEST(DailyBook, FaultsNameTheirLine) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"2027-02-30 0 wait 1 : 1 2\n", "b:1: \"2027-02-30\" is not a date"},
      {"// c\n2027-02-01 x wait 1 : 1 2\n", "b:2: the candidate is not a number"},
      {"2027-02-01 0 frames 1 : 1 2\n", "b:1: expected \"wait\""},
      {"2027-02-01 0 wait 1 1 2\n", "b:1: expected \":\""},
      {"2027-02-01 0 wait 1 : 1\n", "b:1: a point is not two coordinates"},
      {"2027-02-01 0 wait 1 : 1 nan\n", "b:1: a point is not two coordinates"},
      {"2027-02-01 0 wait 1 :\n", "b:1: the stroke has no point"},
      {"2027-02-01 0 wait 1 : 1 2\n2027-02-01 0 wait 1 : 1 2\n", "b:2: 2027-02-01 is listed twice"},
  };
  for (const Case& c : cases) {
    game::DailyBookLoad load = game::ParseDailyBook(c.text, "b");
    // Searching backwards from position 0 can match only at the start, so this is a prefix test:
    // the message may say more after the expected words.
    EXPECT_EQ(load.error.rfind(c.error, 0), 0u) << c.text << " gave: " << load.error;
  }
  game::DailyBookLoad good = game::ParseDailyBook("2027-02-01 3 wait 7 : 1.5 -2 0 3.25\n", "b");
  ASSERT_TRUE(good.ok()) << good.error;
  const game::DailyEntry* e = good.book->Find({2027, 2, 1});
  ASSERT_NE(e, nullptr);
  // After the colon the numbers go in pairs, so these four are the two points 1.5 -2 and 0 3.25.
  // The entry must be written back exactly as it was read.
  EXPECT_EQ(game::FormatDailyEntry(*e), "2027-02-01 3 wait 7 : 1.5 -2 0 3.25");
}

// The book's coordinates are the floats a replay line reads from the same words, bit for bit:
// every coordinate with three decimals from -20 to 20, random ones with up to eight decimals,
// and the words at the edges; a word a replay refuses, the book refuses too.
TEST(DailyBook, ReadsCoordinatesAsReplaysDo) {
  std::vector<std::string> words = {"0",   "-0",         "-0.000",    ".5",
                                    "5.",  "10000",      "-10000.0",  "9999.99999999",
                                    "0.1", "0.00000001", "3.1415926", "0.0000000000001",
                                    "1e3", "-2.5E-1",    "007.250",   "1234.56789012"};
  for (int i = -20000; i <= 20000; ++i) {
    words.push_back(
        fmt::format("{}{}.{:03}", i < 0 ? "-" : "", std::abs(i) / 1000, std::abs(i) % 1000));
  }
  uint32_t x = 7;
  auto next = [&] { return x = x * 1664525u + 1013904223u; };
  for (int i = 0; i < 20000; ++i) {
    std::string w = (next() & 1 ? "-" : "") + std::to_string(next() % 10000);
    const int decimals = static_cast<int>(next() % 9);
    if (decimals > 0) w += ".";
    for (int d = 0; d < decimals; ++d) w += static_cast<char>('0' + next() % 10);
    words.push_back(w);
  }
  if (words.size() % 2) words.push_back("1");

  std::string text;
  for (size_t i = 0, day = 0; i < words.size(); ++day) {
    text += game::FormatDate(
                game::DateOfDay(game::DaysSinceEpoch({2027, 1, 1}) + static_cast<long>(day))) +
            " 0 wait 0 :";
    for (size_t n = 0; n < 2000 && i < words.size(); ++n) text += " " + words[i++];
    text += "\n";
  }
  game::DailyBookLoad load = game::ParseDailyBook(text, "b");
  ASSERT_TRUE(load.ok()) << load.error;
  size_t i = 0;
  for (const auto& [day, entry] : load.book->days) {
    for (engine::Vec2 p : entry.points) {
      for (float got : {p.x, p.y}) {
        float want = 0.0f;
        ASSERT_TRUE(game::replay::ParseCoordinate(words[i], want)) << words[i];
        EXPECT_EQ(std::memcmp(&got, &want, sizeof(float)), 0) << words[i] << ": " << got;
        ++i;
      }
    }
  }
  EXPECT_EQ(i, words.size());

  for (const char* refused : {"10000.001", "-10000.5", "1e9", "nan", "inf", "+1", "1.2.3", "-",
                              "1-2", "12345678901234567890123456789012345"}) {
    float unused = 0.0f;
    EXPECT_FALSE(game::replay::ParseCoordinate(refused, unused)) << refused;
    const std::string line = std::string("2027-02-01 0 wait 1 : 1 ") + refused + "\n";
    EXPECT_FALSE(game::ParseDailyBook(line, "b").ok()) << refused;
  }
}

TEST(DailyProof, AFixedDateGivesTheSameProvenLevelOnEveryRun) {
  const CalendarDate date{2027, 3, 14};  // a Sunday: the week's hardest
  std::optional<DailyProof> first = ProveDaily(date);
  std::optional<DailyProof> second = ProveDaily(date);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(game::FormatDailyEntry(first->entry), game::FormatDailyEntry(second->entry));
  EXPECT_EQ(game::FormatLevelLines(first->level), game::FormatLevelLines(second->level));
  // The shipped book holds the same proof, and it clears the level in the game.
  const game::DailyEntry* stored = Book().Find(date);
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(game::FormatDailyEntry(*stored), game::FormatDailyEntry(first->entry));
  Outcome outcome = ReplayDaily(*stored);
  EXPECT_TRUE(outcome.cleared) << outcome.Describe();
}

// A year of days, one test a month so they spread over the cores. Under the sanitizers, whose
// replays cost several times more, every 26th day: one or two a month, and as 26 is 5 days past
// whole weeks, every weekday and so every difficulty comes round within the first seven.
#if defined(__SANITIZE_ADDRESS__)
constexpr long kDayStep = 26;
#else
constexpr long kDayStep = 1;
#endif

// The parameter is the month, from 1 to 12.
class DailyYear : public ::testing::TestWithParam<int> {};

TEST_P(DailyYear, EveryDayIsClearedByItsStoredProof) {
  // The year runs from 21 December 2026 to 20 December 2027, so the December test checks days from
  // both ends of it.
  const long first = game::DaysSinceEpoch({2026, 12, 21});
  int month = GetParam(), checked = 0;
  for (long day = first; day < first + 365; day += kDayStep) {
    CalendarDate date = game::DateOfDay(day);
    if (date.month != month) continue;
    const game::DailyEntry* entry = Book().Find(date);
    ASSERT_NE(entry, nullptr) << game::FormatDate(date) << " is missing from the book";
    Outcome outcome = ReplayDaily(*entry);
    // A clear is not enough: the game must also have recorded as many points as the stored stroke
    // holds, so a stroke that was cut short fails.
    EXPECT_TRUE(outcome.cleared && outcome.recorded == static_cast<int>(entry->points.size()))
        << game::FormatDate(date) << ": " << outcome.Describe();
    ++checked;
  }
  // Guards against a month that passes because no day was checked. The shortest month has 28 days,
  // which gives at least 28 checks at step 1 and at least 5 at step 5.
  EXPECT_GE(checked, 28 / kDayStep);
}

// The end of the range is left out, so this gives the months 1 to 12.
INSTANTIATE_TEST_SUITE_P(Months, DailyYear, ::testing::Range(1, 13));

}  // namespace
}  // namespace app::solver
