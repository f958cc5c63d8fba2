// The replay workers: a scene kept from one attempt to the next gives the verdicts a fresh
// scene gives, through clears and fails; the pool plays what it is given and says when it is
// full.
#include <gtest/gtest.h>

#include <future>

#include "game/levels/DailyBook.h"
#include "game/levels/DailyLevel.h"
#include "server/Verifier.h"

namespace server {
namespace {

struct Day {
  game::LevelDescription level;
  Stroke stroke;
};

// A week of each difficulty: three weeks of the book, every day.
std::vector<Day> BookDays() {
  std::vector<Day> days;
  const game::DailyBook* book = game::ShippedDailyBook();
  long first = game::DaysSinceEpoch({2027, 1, 4});
  for (long d = first; d < first + 21; ++d) {
    const game::DailyEntry* e = book->Find(game::DateOfDay(d));
    if (e)
      days.push_back({game::MakeDailyCandidate(e->date, e->attempt), {e->waitFrames, e->points}});
  }
  return days;
}

TEST(VerifierTest, AKeptSceneGivesAFreshScenesVerdicts) {
  std::vector<Day> days = BookDays();
  ASSERT_EQ(days.size(), 21u);
  ReplayScene kept;
  for (size_t i = 0; i < days.size(); ++i) {
    Stroke stroke = days[i].stroke;
    // Every third a stroke that fails (cut short and turned back), every fifth one held still
    // at its end (less budget, or too late for a moving target).
    if (i % 3 == 2) {
      stroke.points.resize(2);
      stroke.points.push_back(stroke.points[0] - (stroke.points[1] - stroke.points[0]) * 4.0f);
    } else if (i % 5 == 4) {
      stroke.points.insert(stroke.points.end(), 30, stroke.points.back());
    }
    Verdict fresh = PlayStroke(days[i].level, stroke);
    Verdict again = kept.Play(days[i].level, stroke);
    EXPECT_EQ(again.cleared, fresh.cleared)
        << "day " << i << ": " << again.outcome << " / " << fresh.outcome;
    EXPECT_EQ(again.best, fresh.best) << "day " << i;
    EXPECT_EQ(again.outcome, fresh.outcome) << "day " << i;
    if (i % 3 != 2 && i % 5 != 4) {
      EXPECT_TRUE(fresh.cleared) << "day " << i << ": " << fresh.outcome;
    }
    // A fail costs the scene; a clear keeps it.
    EXPECT_EQ(kept.uses() == 0, !again.cleared) << "day " << i;
  }
}

TEST(VerifierTest, PoolPlaysEveryStrokeAndRefusesWhenFull) {
  std::vector<Day> days = BookDays();
  Verifier pool(2, 8);
  std::vector<std::future<Verdict>> verdicts;
  for (int i = 0; i < 8; ++i) {
    std::optional<std::future<Verdict>> v =
        pool.Submit(days[static_cast<size_t>(i)].level, days[static_cast<size_t>(i)].stroke);
    ASSERT_TRUE(v.has_value()) << i;
    verdicts.push_back(std::move(*v));
  }
  // Eight waiting or being played, two of them taken by the workers at most: a burst of
  // sixteen more finds the queue full at some point.
  int refused = 0;
  std::vector<std::future<Verdict>> more;
  for (int i = 0; i < 16; ++i) {
    std::optional<std::future<Verdict>> v = pool.Submit(days[0].level, days[0].stroke);
    if (v) {
      more.push_back(std::move(*v));
    } else {
      ++refused;
    }
  }
  EXPECT_GT(refused, 0);
  for (auto& v : verdicts) EXPECT_TRUE(v.get().cleared);
  for (auto& v : more) EXPECT_TRUE(v.get().cleared);
}

}  // namespace
}  // namespace server
