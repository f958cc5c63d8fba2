// The level hub: levels published with a proof the server has played, short ids made from the
// level itself, lists with a cursor, one play, one clear and one like per account.
#include <fmt/format.h>

#include <charconv>

#include "game/levels/LevelCode.h"
#include "server/Api.h"
#include "server/DisplayName.h"

namespace server {
namespace {

constexpr RateRule kPublish{"publish", 30, 3600, true};
constexpr RateRule kReplay{"replay", 60, 60, true};
// How many ids Publish tries for one level code before it gives up.
constexpr int kMaxSalt = 64;

// The column order is a contract: SummaryOf and SortKey read cells by position, so a new column
// belongs at the end. Callers append their own WHERE or ORDER BY text.
const char* kSummary =
    "SELECT l.id, l.name, l.author, a.name, l.plays, l.clears, l.likes, l.created, l.code,"
    " l.difficulty FROM levels l JOIN accounts a ON a.id = l.author";

// The lists: the column each sorts by (most first), then the newer level.
struct Sort {
  const char* name;
  char letter;  // the cursor's first letter
  // The tail of the query for a first page; $1 is the page size.
  const char* first;
  // The tail for a later page: $2, $3 and $4 are the sort key, the creation time and the id of the
  // last row already given.
  const char* after;
};
// The row comparison is strict and covers the same columns, in the same order, as ORDER BY, so a
// page starts right after the cursor's row. From (7, 100, X) the played list goes on with levels
// of 7 plays created before 100, or at 100 with a smaller id, then those with fewer plays. The id
// settles ties, without which rows could be skipped or repeated.
constexpr Sort kSorts[] = {
    {"newest", 'n', "ORDER BY l.created DESC, l.id DESC LIMIT $1",
     // The key is the time itself: every list's cursor has the same shape.
     "WHERE (l.created, l.created, l.id) < ($2, $3, $4) ORDER BY l.created DESC, l.id DESC"
     " LIMIT $1"},
    {"played", 'p', "ORDER BY l.plays DESC, l.created DESC, l.id DESC LIMIT $1",
     "WHERE (l.plays, l.created, l.id) < ($2, $3, $4)"
     " ORDER BY l.plays DESC, l.created DESC, l.id DESC LIMIT $1"},
    {"cleared", 'c', "ORDER BY l.clears DESC, l.created DESC, l.id DESC LIMIT $1",
     "WHERE (l.clears, l.created, l.id) < ($2, $3, $4)"
     " ORDER BY l.clears DESC, l.created DESC, l.id DESC LIMIT $1"},
    {"hardest", 'h', "ORDER BY l.difficulty DESC, l.created DESC, l.id DESC LIMIT $1",
     "WHERE (l.difficulty, l.created, l.id) < ($2, $3, $4)"
     " ORDER BY l.difficulty DESC, l.created DESC, l.id DESC LIMIT $1"},
};

nlohmann::json SummaryOf(const Row& r, bool withCode) {
  nlohmann::json out = {{"id", r.Text(0)},
                        {"name", r.Text(1)},
                        {"author", {{"id", r.Text(2)}, {"name", r.Text(3)}}},
                        {"plays", r.Int(4)},
                        {"clears", r.Int(5)},
                        {"likes", r.Int(6)},
                        {"created", r.Int(7)}};
  if (withCode) out["code"] = r.Text(8);
  return out;
}

// The column a list sorts by, for its cursor.
int64_t SortKey(const Row& r, char letter) {
  // Must return the first column of the matching `after` comparison, or the next page starts in
  // the wrong place. The newest list falls to the default and so carries its creation time twice.
  switch (letter) {
    case 'p':
      return r.Int(4);
    case 'c':
      return r.Int(5);
    case 'h':
      return r.Int(9);
    default:
      return r.Int(7);
  }
}

// Ids are matched in upper case, so one typed in lower case still finds its level. A malformed id
// gets the same 404 as an unknown one and never reaches the database. The cast to unsigned char is
// needed because toupper is undefined for negative values.
std::string NormalId(const std::string& id) {
  std::string out;
  for (char ch : id) out += static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  if (!IsTypeable(out, kLevelIdLength)) throw ApiError{404, "not_found", "no level " + id};
  return out;
}

// The whole text must be a number that fits: "", "12x" and an overflow all fail. A leading minus
// is accepted, so callers check the range themselves. `n` may have changed even when this returns
// false.
bool ReadNumber(std::string_view text, int64_t& n) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  return ec == std::errc() && end == text.data() + text.size();
}

// A missing parameter and an empty one look the same to the caller.
std::string FirstQuery(const Request& r, const char* name) {
  auto it = r.query.find(name);
  return it == r.query.end() ? std::string() : it->second;
}

// The account's row of the level (made when it has none); 404 for no such level.
void JoinLevel(Connection& c, const std::string& id, const std::string& account) {
  if (c.Query("SELECT id FROM levels WHERE id = $1", {id}).empty()) {
    throw ApiError{404, "not_found", "no level " + id};
  }
  // An existing row keeps its marks, so after this the updates that follow have exactly one row to
  // work on, whether or not the account was here before.
  c.Execute(
      "INSERT INTO level_players (level, account, played, cleared, liked, best)"
      " VALUES ($1, $2, 0, 0, 0, NULL) ON CONFLICT DO NOTHING",
      {id, account});
}

// Marks the account's first play (and clear): of two requests racing, one changes the row.
// Adds what changed to the level's counts and its clear rate.
void CountPlay(Connection& c, const std::string& id, const std::string& account, bool clear) {
  // The `played = 0` condition makes the changed-row count the answer: 1 for the first play, 0 for
  // every later one. That number is then added to the level's total as it is.
  int64_t played = c.Execute(
      "UPDATE level_players SET played = 1 WHERE level = $1 AND account = $2 AND played = 0",
      {id, account});
  int64_t cleared =
      clear ? c.Execute(
                  "UPDATE level_players SET cleared = 1 WHERE level = $1 AND account = $2"
                  " AND cleared = 0",
                  {id, account})
            : 0;
  if (played || cleared) {
    // The right-hand sides see the values from before the update, hence `clears + $3` inside the
    // rate. With 3 plays and 1 clear, a new play without a clear gives 1000000 - 1000000 / 4 =
    // 750000. The divisor cannot be zero, since a clear is counted only once its play has been.
    c.Execute(
        "UPDATE levels SET plays = plays + $2, clears = clears + $3,"
        " difficulty = 1000000 - (clears + $3) * 1000000 / (plays + $2) WHERE id = $1",
        {id, played, cleared});
  }
}

}  // namespace

// With a connection it reads inside that transaction and sees its uncommitted changes; with null
// it reads through the pool. Code inside Transact must pass its connection, or it would get the
// counts from before its own update.
nlohmann::json Api::Summary(Connection* c, const std::string& id, bool withCode) {
  std::string sql = std::string(kSummary) + " WHERE l.id = $1";
  Rows rows = c ? c->Query(sql, {id}) : db_.Read(sql, {id});
  if (rows.empty()) throw ApiError{404, "not_found", "no level " + id};
  return SummaryOf(rows[0], withCode);
}

nlohmann::json Api::Publish(Call& call, int& status) {
  Authenticate(call, true);
  Json body = Body(call);
  game::LevelLoad load = game::ReadLevelCode(fields::Text(body, "code", game::kMaxLevelCodeBytes));
  if (!load.ok()) throw ApiError{400, "bad_level", load.error};
  std::string why;
  std::optional<std::string> name =
      CheckName(fields::Text(body, "name", 4 * kMaxLevelName + 256), kMaxLevelName, why);
  if (!name) throw ApiError{400, "bad_name", why};
  Stroke proof = fields::ReadStroke(body, "proof");
  // The code is written anew from the parsed level, and this text, not the one sent, is looked up,
  // hashed into an id and stored. Comparing codes therefore compares levels.
  std::string code = game::MakeLevelCode(*load.level);

  // A level already published is answered before the limit and the replay, so sending it again
  // costs neither. The first author and name stay; the name sent now is dropped.
  Rows known = db_.Read("SELECT id FROM levels WHERE code = $1", {code});
  if (!known.empty()) {
    Json out = Summary(nullptr, known[0].Text(0), false);
    out["new"] = false;
    return out;
  }

  // The limit stands before the replay, so proofs that turn out not to clear the level have passed
  // through it too.
  Limit(kPublish, call.caller->account);
  Verdict verdict = Verify(*load.level, proof);
  if (!verdict.cleared) {
    throw ApiError{422, "stroke_does_not_clear",
                   "the proof does not clear the level: " + verdict.outcome};
  }
  std::string id;
  bool created = false;
  db_.Transact(true, [&](Connection& c) {
    // Transact may run this body again after a rollback, so a result left by the failed attempt
    // has to be cleared first.
    created = false;
    for (int salt = 0; salt < kMaxSalt; ++salt) {
      std::string candidate = LevelId(code, salt);
      // DO NOTHING turns a conflict into a count of 0 instead of an error, which in PostgreSQL
      // would abort the transaction and stop the next salt from being tried. Difficulty starts at
      // -1, below the 0 that a level cleared by everyone gets, so unplayed levels come last in the
      // hardest list.
      if (c.Execute("INSERT INTO levels (id, code, name, author, created, plays, clears, likes,"
                    " difficulty) VALUES ($1, $2, $3, $4, $5, 0, 0, 0, -1) ON CONFLICT DO NOTHING",
                    {candidate, code, *name, call.caller->account, Now()}) == 1) {
        id = candidate;
        created = true;
        return;
      }
      // Taken: by this level (published meanwhile), or another whose id met this one's.
      Rows rows = c.Query("SELECT id FROM levels WHERE code = $1", {code});
      if (!rows.empty()) {
        id = rows[0].Text(0);
        return;
      }
    }
    // Not transient: another run would go through the same salts again.
    throw DatabaseError("no free level id in " + std::to_string(kMaxSalt) + " tries", false);
  });
  // When another request published the same level first, the answer is 200 with the id that
  // request stored.
  status = created ? 201 : 200;
  Json out = Summary(nullptr, id, false);
  out["new"] = created;
  return out;
}

nlohmann::json Api::ListLevels(Call& call) {
  const Request& r = call.request;
  std::string sortName = FirstQuery(r, "sort");
  if (sortName.empty()) sortName = "newest";
  const Sort* sort = nullptr;
  for (const Sort& s : kSorts) {
    if (sortName == s.name) sort = &s;
  }
  if (!sort) {
    throw ApiError{400, "bad_field", "\"sort\" must be newest, played, cleared or hardest"};
  }
  int64_t limit = 20;
  std::string limitText = FirstQuery(r, "limit");
  if (!limitText.empty() && (!ReadNumber(limitText, limit) || limit < 1 || limit > 50)) {
    throw ApiError{400, "bad_field", "\"limit\" must be an integer from 1 to 50"};
  }
  std::string cursor = FirstQuery(r, "cursor");
  Rows rows;
  if (cursor.empty()) {
    rows = lists_.Read(std::string(kSummary) + " " + sort->first, {limit});
  } else {
    // letter.key.created.id
    int64_t key = 0, created = 0;
    // "p.7.100.ID" gives a = 1, b = 3, c = 7, so the key is 7 and the creation time 100. A missing
    // dot makes the next search wrap round to the start, which is harmless because the tests on
    // `a`, `b` and `c` run before any substr uses them. The letter ties a cursor to its sort: one
    // from the played list is refused by the others.
    size_t a = cursor.find('.'), b = cursor.find('.', a + 1), c = cursor.find('.', b + 1);
    if (cursor.size() > 80 || cursor[0] != sort->letter || a != 1 || b == std::string::npos ||
        c == std::string::npos ||
        !ReadNumber(std::string_view(cursor).substr(a + 1, b - a - 1), key) ||
        !ReadNumber(std::string_view(cursor).substr(b + 1, c - b - 1), created) ||
        !IsTypeable(std::string_view(cursor).substr(c + 1), kLevelIdLength)) {
      throw ApiError{400, "bad_cursor", "the cursor was not made by this list"};
    }
    rows = lists_.Read(std::string(kSummary) + " " + sort->after,
                       {limit, key, created, cursor.substr(c + 1)});
  }
  Json levels = Json::array();
  for (const Row& row : rows) levels.push_back(SummaryOf(row, false));
  Json next = nullptr;
  // Only a full page gets a cursor. If the list ends exactly there, the next page comes back empty
  // with a null cursor. The limit is at least 1, so a last row exists here.
  if (static_cast<int64_t>(rows.size()) == limit) {
    const Row& last = rows.back();
    next = fmt::format("{}.{}.{}.{}", sort->letter, SortKey(last, sort->letter), last.Int(7),
                       last.Text(0));
  }
  return {{"levels", levels}, {"next", next}};
}

nlohmann::json Api::LevelPage(Call& call, const std::string& rawId) {
  Authenticate(call, false);
  std::string id = NormalId(rawId);
  Rows level = lists_.Read(std::string(kSummary) + " WHERE l.id = $1", {id});
  if (level.empty()) throw ApiError{404, "not_found", "no level " + id};
  Json out = SummaryOf(level[0], true);
  // A visitor without an account gets no `cleared` or `liked` at all; an account with no row for
  // the level gets both as false.
  if (call.caller) {
    Rows rows =
        lists_.Read("SELECT cleared, liked FROM level_players WHERE level = $1 AND account = $2",
                    {id, call.caller->account});
    out["cleared"] = !rows.empty() && rows[0].Int(0) != 0;
    out["liked"] = !rows.empty() && rows[0].Int(1) != 0;
  }
  return out;
}

nlohmann::json Api::PlayLevel(Call& call, const std::string& rawId) {
  Authenticate(call, true);
  std::string id = NormalId(rawId);
  // Playing again is harmless: the row is already marked and the counts stay as they are.
  db_.Transact(true, [&](Connection& c) {
    JoinLevel(c, id, call.caller->account);
    CountPlay(c, id, call.caller->account, false);
  });
  return Summary(nullptr, id, false);
}

// Replays the stroke against the stored level and records the clear only if the replay both clears
// it and leaves exactly the budget claimed. The replay runs before the transaction opens, so no
// write lock is held during it and a retried transaction does not repeat it.
nlohmann::json Api::ClearLevel(Call& call, const std::string& rawId) {
  Authenticate(call, true);
  std::string id = NormalId(rawId);
  Json body = Body(call);
  Stroke stroke = fields::ReadStroke(body, "stroke");
  int64_t claimed = fields::Int(body, "best", 0, 1000);
  Rows rows = db_.Read("SELECT code FROM levels WHERE id = $1", {id});
  if (rows.empty()) throw ApiError{404, "not_found", "no level " + id};
  game::LevelLoad load = game::ReadLevelCode(rows[0].Text(0));
  // A stored code that cannot be read is the server's trouble, not the request's, hence a
  // DatabaseError rather than a 4xx answer.
  if (!load.ok()) throw DatabaseError("level " + id + " holds a bad code: " + load.error, false);
  Limit(kReplay, call.caller->account);
  Verdict verdict = Verify(*load.level, stroke);
  if (!verdict.cleared) {
    throw ApiError{422, "stroke_does_not_clear",
                   "the stroke does not clear the level: " + verdict.outcome};
  }
  if (verdict.best != claimed) {
    throw ApiError{
        422, "budget_mismatch",
        fmt::format("the replay left {} of the budget, not the {} claimed", verdict.best, claimed)};
  }
  Json level;
  db_.Transact(true, [&](Connection& c) {
    JoinLevel(c, id, call.caller->account);
    CountPlay(c, id, call.caller->account, true);
    // `best` is NULL until the first clear, and afterwards only a higher figure replaces it. The
    // `best` in the answer is this stroke's, even when the row keeps a higher one.
    c.Execute(
        "UPDATE level_players SET best = $3 WHERE level = $1 AND account = $2"
        " AND (best IS NULL OR best < $3)",
        {id, call.caller->account, claimed});
    level = Summary(&c, id, false);
  });
  return {{"cleared", true}, {"best", claimed}, {"level", level}};
}

nlohmann::json Api::LikeLevel(Call& call, const std::string& rawId, bool like) {
  Authenticate(call, true);
  std::string id = NormalId(rawId);
  Json level;
  db_.Transact(true, [&](Connection& c) {
    JoinLevel(c, id, call.caller->account);
    // The row changes only when the flag really flips, and the level's total moves only with it.
    // Liking twice adds 1 once, and taking back a like that was never given subtracts nothing.
    int64_t changed = c.Execute(
        like ? "UPDATE level_players SET liked = 1 WHERE level = $1 AND account = $2 AND liked = 0"
             : "UPDATE level_players SET liked = 0 WHERE level = $1 AND account = $2 AND liked = 1",
        {id, call.caller->account});
    if (changed) {
      c.Execute(like ? "UPDATE levels SET likes = likes + 1 WHERE id = $1"
                     : "UPDATE levels SET likes = likes - 1 WHERE id = $1",
                {id});
    }
    // Read on the same connection, so the answer already holds the new total.
    level = Summary(&c, id, false);
  });
  level["liked"] = like;
  return level;
}

}  // namespace server
