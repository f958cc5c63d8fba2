// The daily board: the day's level made as the game makes it (the shipped book's candidate of
// the date), one verified result per account and day (the best kept, with the time its budget
// was first sent), ranked by budget left, then by that time.
#include <fmt/format.h>

#include "game/levels/DailyBook.h"
#include "game/levels/DailyLevel.h"
#include "game/levels/LevelCode.h"
#include "server/Api.h"

namespace server {
namespace {

constexpr RateRule kReplay{"replay", 60, 60, true};
constexpr int64_t kTop = 100;
constexpr int64_t kAround = 5;

// Rows ranked before (best, at, account): more budget, or the same sent earlier.
const char* kAhead =
    " r.day = $1 AND (r.best > $2 OR (r.best = $2 AND (r.at < $3 OR (r.at = $3 AND r.account < "
    "$4))))";
// The mirror of kAhead with each comparison turned round. A row is in neither set relative to
// itself, so the player's own row is not repeated among the neighbours.
const char* kBehind =
    " r.day = $1 AND (r.best < $2 OR (r.best = $2 AND (r.at > $3 OR (r.at = $3 AND r.account > "
    "$4))))";
// RankRow and DailyBoard read these columns by position, so their order must stay. The text ends
// at WHERE, and each condition added to it starts with a space.
const char* kRowColumns =
    "SELECT r.account, a.name, r.best, r.at FROM daily_results r JOIN accounts a ON a.id = "
    "r.account"
    " WHERE";

// The statements, whole (the same text each time, so each is prepared once).
const std::string kCountAhead = std::string("SELECT COUNT(*) FROM daily_results r WHERE") + kAhead;
// This order must agree with kAhead, or the ranks counted along this list would differ from those
// counted for a single player.
const std::string kTopRows =
    std::string(kRowColumns) + " r.day = $1 ORDER BY r.best DESC, r.at ASC, r.account ASC LIMIT $2";
const std::string kMyRow = std::string(kRowColumns) + " r.day = $1 AND r.account = $2";
// Sorted in reverse rank order so that LIMIT keeps the rows nearest the player, not the top of the
// board. The nearest comes first, and DailyBoard turns them round.
const std::string kAbove =
    std::string(kRowColumns) + kAhead + " ORDER BY r.best ASC, r.at DESC, r.account DESC LIMIT $5";
const std::string kBelow =
    std::string(kRowColumns) + kBehind + " ORDER BY r.best DESC, r.at ASC, r.account ASC LIMIT $5";

nlohmann::json RankRow(const Row& r, int64_t rank) {
  return {
      {"rank", rank}, {"id", r.Text(0)}, {"name", r.Text(1)}, {"best", r.Int(2)}, {"at", r.Int(3)}};
}

}  // namespace

// Dates up to a day either side of the UTC day are open, which covers players whose local date
// differs from it. If today is day 20000, results are taken for 19999 to 20001; with `pastToo` any
// earlier day passes as well.
game::CalendarDate Api::OpenDay(const std::string& text, bool pastToo) const {
  std::optional<game::CalendarDate> date = game::ParseDate(text);
  if (text == "today") date = Today();
  if (!date) throw ApiError{400, "bad_date", "\"" + text + "\" is not a date YYYY-MM-DD"};
  long day = game::DaysSinceEpoch(*date), today = game::DaysSinceEpoch(Today());
  if (day > today + 1 || (!pastToo && day < today - 1)) {
    throw ApiError{
        400, "bad_date",
        fmt::format("{} is not open: results are taken from {} to {}", game::FormatDate(*date),
                    game::FormatDate(game::DateOfDay(today - 1)),
                    game::FormatDate(game::DateOfDay(today + 1)))};
  }
  return *date;
}

// The book records which attempt was chosen for the date, and the level is rebuilt from the date
// and that number. No book and no entry for the date both end in 404.
game::LevelDescription Api::DayLevel(const game::CalendarDate& date) {
  const game::DailyBook* book = game::ShippedDailyBook();
  const game::DailyEntry* entry = book ? book->Find(date) : nullptr;
  if (!entry) {
    throw ApiError{404, "not_found", "there is no daily level for " + game::FormatDate(date)};
  }
  return game::MakeDailyCandidate(date, entry->attempt);
}

nlohmann::json Api::DailyLevel(Call&, const std::string& text) {
  game::CalendarDate date = OpenDay(text, false);
  game::LevelDescription level = DayLevel(date);
  return {{"date", game::FormatDate(date)},
          {"code", game::MakeLevelCode(level)},
          {"difficulty", game::DailyDifficulty(date)}};
}

nlohmann::json Api::DailyResult(Call& call, const std::string& text) {
  Authenticate(call, true);
  game::CalendarDate date = OpenDay(text, false);
  std::string day = game::FormatDate(date);
  Json body = Body(call);
  Stroke stroke = fields::ReadStroke(body, "stroke");
  int64_t claimed = fields::Int(body, "best", 0, 1000);
  game::LevelDescription level = DayLevel(date);
  // Charged after the cheap checks and just before the costly replay, so malformed requests do not
  // use up replays.
  Limit(kReplay, call.caller->account);
  // The replay runs before the transaction, so no connection is held while it waits, and a retried
  // transaction does not play the stroke again.
  Verdict verdict = Verify(level, stroke);
  if (!verdict.cleared) {
    throw ApiError{422, "stroke_does_not_clear",
                   "the stroke does not clear the day's level: " + verdict.outcome};
  }
  // After this test the claimed number equals the replayed one, so storing `claimed` below stores
  // a verified result.
  if (verdict.best != claimed) {
    throw ApiError{
        422, "budget_mismatch",
        fmt::format("the replay left {} of the budget, not the {} claimed", verdict.best, claimed)};
  }
  Json out;
  db_.Transact(true, [&](Connection& c) {
    // An equal or lower result changes no row. With 640 stored at time 1000, sending 640 again
    // keeps time 1000 and reports improved false; sending 700 replaces both the budget and the
    // time.
    int64_t improved = c.Execute(
        "INSERT INTO daily_results (day, account, best, at) VALUES ($1, $2, $3, $4)"
        " ON CONFLICT (day, account) DO UPDATE SET best = excluded.best, at = excluded.at"
        " WHERE excluded.best > daily_results.best",
        {day, call.caller->account, claimed, Now()});
    // Read back because the stored best may be higher than the one just sent; the rank must be
    // that of the stored row.
    Row mine = c.Query("SELECT best, at FROM daily_results WHERE day = $1 AND account = $2",
                       {day, call.caller->account})
                   .at(0);
    int64_t ahead =
        c.Query(kCountAhead, {day, mine.Int(0), mine.Int(1), call.caller->account}).at(0).Int(0);
    out = {{"best", mine.Int(0)},
           {"at", mine.Int(1)},
           {"improved", improved == 1},
           {"rank", ahead + 1}};
  });
  return out;
}

nlohmann::json Api::DailyBoard(Call& call, const std::string& text) {
  // The board is open to callers without a header, but a wrong header is still refused with 401.
  Authenticate(call, false);
  game::CalendarDate date = OpenDay(text, true);
  std::string day = game::FormatDate(date);
  Json out;
  // Reads through `lists_`, which may be a lagging replica, so a result just sent may not show
  // yet. `out` is assigned afresh on each run, so a retry leaves nothing behind.
  lists_.Transact(false, [&](Connection& c) {
    Json top = Json::array();
    int64_t rank = 0;
    for (const Row& r : c.Query(kTopRows, {day, kTop})) {
      top.push_back(RankRow(r, ++rank));
    }
    out = {{"date", day},
           {"players",
            c.Query("SELECT COUNT(*) FROM daily_results WHERE day = $1", {day}).at(0).Int(0)},
           {"top", top},
           {"me", nullptr},
           {"around", Json::array()}};
    // Returning here only ends the work: the transaction still commits, and "me" stays null with
    // "around" empty.
    if (!call.caller) return;
    Rows mine = c.Query(kMyRow, {day, call.caller->account});
    if (mine.empty()) return;
    const Row& me = mine[0];
    // The order must match $1 to $4 in kAhead and kBehind: day, best, time, account.
    std::vector<Value> key = {day, me.Int(2), me.Int(3), me.Text(0)};
    int64_t myRank = c.Query(kCountAhead, key).at(0).Int(0) + 1;
    std::vector<Value> limited = {day, me.Int(2), me.Int(3), me.Text(0), kAround};
    Rows above = c.Query(kAbove, limited);
    Rows below = c.Query(kBelow, limited);
    Json around = Json::array();
    // Walks from the farthest row to the nearest so that the list runs in rank order. With myRank
    // 8 and five rows above, i = 4 gets rank 3 and i = 0 gets rank 7. Testing before the decrement
    // keeps the unsigned index from wrapping.
    for (size_t i = above.size(); i-- > 0;) {
      around.push_back(RankRow(above[i], myRank - static_cast<int64_t>(i) - 1));
    }
    around.push_back(RankRow(me, myRank));
    for (size_t i = 0; i < below.size(); ++i) {
      around.push_back(RankRow(below[i], myRank + static_cast<int64_t>(i) + 1));
    }
    out["me"] = RankRow(me, myRank);
    out["around"] = around;
  });
  return out;
}

}  // namespace server
