// Progress per account, merged so that nothing is ever lost: states, stars and best budgets
// only grow; tries and stats are kept per device (only growing) and given as their sum, so the
// same store sent twice counts nothing twice; daily clears and the player's levels are unions.
#include <fmt/format.h>

#include <set>

#include "game/levels/LevelCode.h"
#include "server/Api.h"

namespace server {
namespace {

// Levels are numbered 0 to 87 in requests, and a list can hold each of them once.
constexpr int kLevels = 88;
constexpr int64_t kMaxTries = 1000000;
constexpr size_t kMaxStats = 32;
constexpr int64_t kMaxStatValue = 1000000000;
constexpr int64_t kMaxMyLevels = 500;

// Accepts "run_2" but not "2run" or "_run". Plain ranges are compared rather than isalpha, so the
// locale has no say.
bool StatName(const std::string& name) {
  if (name.empty() || name.size() > 32 || name[0] < 'a' || name[0] > 'z') return false;
  for (char c : name) {
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
  }
  return true;
}

// A missing or null field counts as an empty list. The result is a reference, either into `body`,
// which has to outlive it, or to the static empty array.
const nlohmann::json& List(const nlohmann::json& body, const char* name, size_t max) {
  static const nlohmann::json kNone = nlohmann::json::array();
  auto it = body.find(name);
  if (it == body.end() || it->is_null()) return kNone;
  if (!it->is_array() || it->size() > max) {
    throw ApiError{400, "bad_field", fmt::format("\"{}\" must be a list of at most {}", name, max)};
  }
  return *it;
}

}  // namespace

// Checks the whole request into plain lists first, then merges them in one transaction and answers
// with the account's full progress. Any throw inside the transaction undoes the entire merge, and
// because the lists are only read there, a retry starts from the same input.
nlohmann::json Api::MergeProgress(Call& call) {
  Authenticate(call, true);
  Json body = Body(call);
  const Caller& who = *call.caller;

  // Everything is read and checked before anything is written.
  struct LevelRow {
    int64_t level, state, stars, tries;
    // Empty when the request gives no best, which is not the same as a best of 0.
    std::optional<int64_t> best;
  };
  std::vector<LevelRow> levels;
  std::set<int64_t> seen;
  for (const Json& entry : List(body, "levels", kLevels)) {
    if (!entry.is_object()) throw ApiError{400, "bad_field", "\"levels\" must hold objects"};
    // Fields left out stay 0, which is harmless because the merge never lowers a stored value.
    LevelRow row{fields::Int(entry, "level", 0, kLevels - 1), 0, 0, 0, std::nullopt};
    if (!seen.insert(row.level).second) {
      throw ApiError{400, "bad_field", fmt::format("level {} is listed twice", row.level)};
    }
    if (entry.contains("state")) row.state = fields::Int(entry, "state", 0, 2);
    if (entry.contains("stars")) row.stars = fields::Int(entry, "stars", 0, 3);
    if (entry.contains("tries")) row.tries = fields::Int(entry, "tries", 0, kMaxTries);
    if (entry.contains("best") && !entry["best"].is_null())
      row.best = fields::Int(entry, "best", 0, 1000);
    levels.push_back(row);
  }
  std::vector<std::pair<std::string, int64_t>> stats;
  if (body.contains("stats") && !body["stats"].is_null()) {
    const Json& s = body["stats"];
    if (!s.is_object() || s.size() > kMaxStats) {
      throw ApiError{400, "bad_field",
                     fmt::format("\"stats\" must be an object of at most {} counters", kMaxStats)};
    }
    for (const auto& [name, value] : s.items()) {
      if (!StatName(name)) {
        throw ApiError{400, "bad_field",
                       "a stat's name must be a-z, 0-9 and _, from a letter, at most 32"};
      }
      stats.emplace_back(name, fields::Int(s, name.c_str(), 0, kMaxStatValue));
    }
  }
  std::vector<std::string> days;
  for (const Json& day : List(body, "daily", 400)) {
    // Parsed and formatted again so that a day is stored in one spelling, and the union below
    // finds duplicates by comparing text.
    std::optional<game::CalendarDate> date =
        day.is_string() ? game::ParseDate(day.get<std::string>()) : std::nullopt;
    if (!date) throw ApiError{400, "bad_field", "\"daily\" must hold dates YYYY-MM-DD"};
    days.push_back(game::FormatDate(*date));
  }
  std::vector<std::pair<std::string, int64_t>> mine;
  const Json& myLevels = List(body, "myLevels", kMaxMyLevels);
  for (size_t i = 0; i < myLevels.size(); ++i) {
    const Json& entry = myLevels[i];
    if (!entry.is_object()) throw ApiError{400, "bad_field", "\"myLevels\" must hold objects"};
    // The code is rebuilt from the parsed level below, so one level makes one row per account
    // however its code was written.
    game::LevelLoad load =
        game::ReadLevelCode(fields::Text(entry, "code", game::kMaxLevelCodeBytes));
    if (!load.ok()) {
      throw ApiError{400, "bad_level", fmt::format("myLevels[{}]: {}", i, load.error)};
    }
    // Anything but a true boolean counts as not cleared; unlike the other fields, a wrong type
    // here is not refused.
    bool cleared =
        entry.contains("cleared") && entry["cleared"].is_boolean() && entry["cleared"].get<bool>();
    mine.emplace_back(game::MakeLevelCode(*load.level), cleared ? 1 : 0);
  }

  Json out;
  db_.Transact(true, [&](Connection& c) {
    for (const LevelRow& r : levels) {
      // CASE does the work of a greatest-of function, whose name differs between the two
      // databases. When no best is sent, excluded.best is NULL: against a stored 400 the
      // comparison is not true, so ELSE keeps 400.
      c.Execute(
          "INSERT INTO level_progress (account, level, state, stars, best) VALUES ($1, $2, $3, $4, "
          "$5)"
          " ON CONFLICT (account, level) DO UPDATE SET"
          " state = CASE WHEN excluded.state > level_progress.state THEN excluded.state"
          " ELSE level_progress.state END,"
          " stars = CASE WHEN excluded.stars > level_progress.stars THEN excluded.stars"
          " ELSE level_progress.stars END,"
          " best = CASE WHEN level_progress.best IS NULL OR excluded.best > level_progress.best"
          " THEN excluded.best ELSE level_progress.best END",
          {who.account, r.level, r.state, r.stars, r.best ? Value{*r.best} : Value{nullptr}});
      // No row is written for 0 tries; ReadProgress counts a missing row as 0.
      if (r.tries > 0) {
        // Keyed by device, not account: if one device sends 5 and later 7 while another sends 3,
        // the rows hold 7 and 3 and the account shows 10. Adding up what is sent would count the 5
        // twice.
        c.Execute(
            "INSERT INTO device_tries (device, level, tries) VALUES ($1, $2, $3)"
            " ON CONFLICT (device, level) DO UPDATE SET"
            " tries = CASE WHEN excluded.tries > device_tries.tries THEN excluded.tries"
            " ELSE device_tries.tries END",
            {who.device, r.level, r.tries});
      }
    }
    for (const auto& [name, value] : stats) {
      // The same rule as for tries: each device's counter keeps its highest value, and the sum is
      // made on reading.
      c.Execute(
          "INSERT INTO device_stats (device, name, value) VALUES ($1, $2, $3)"
          " ON CONFLICT (device, name) DO UPDATE SET"
          " value = CASE WHEN excluded.value > device_stats.value THEN excluded.value"
          " ELSE device_stats.value END",
          {who.device, name, value});
    }
    for (const std::string& day : days) {
      c.Execute("INSERT INTO daily_clears (account, day) VALUES ($1, $2) ON CONFLICT DO NOTHING",
                {who.account, day});
    }
    for (const auto& [code, cleared] : mine) {
      c.Execute(
          "INSERT INTO my_levels (account, code, cleared) VALUES ($1, $2, $3)"
          " ON CONFLICT (account, code) DO UPDATE SET"
          " cleared = CASE WHEN excluded.cleared > my_levels.cleared THEN excluded.cleared"
          " ELSE my_levels.cleared END",
          {who.account, code, cleared});
    }
    // Counted after the inserts, since only then is it known how many of the codes sent were new.
    // 500 rows pass; with 501 the throw rolls back everything, progress and stats included.
    if (!mine.empty() &&
        c.Query("SELECT COUNT(*) FROM my_levels WHERE account = $1", {who.account}).at(0).Int(0) >
            kMaxMyLevels) {
      throw ApiError{400, "bad_field",
                     fmt::format("an account keeps at most {} levels of its own", kMaxMyLevels)};
    }
    // Counts distinct names over all the account's devices. One request brings at most 32, the
    // account may hold 64, and a name used on two devices counts once.
    if (!stats.empty() &&
        c.Query(
             "SELECT COUNT(DISTINCT s.name) FROM device_stats s JOIN devices d ON d.id = s.device"
             " WHERE d.account = $1",
             {who.account})
                .at(0)
                .Int(0) > static_cast<int64_t>(2 * kMaxStats)) {
      throw ApiError{400, "bad_field",
                     fmt::format("an account keeps at most {} stats", 2 * kMaxStats)};
    }
    // Read before the commit on the same connection, so the answer shows exactly what this merge
    // leaves behind.
    out = ReadProgress(c, who);
  });
  return out;
}

nlohmann::json Api::ReadProgress(Connection& c, const Caller& who) {
  Json levels = Json::array();
  // Tries are summed over all the account's devices, with COALESCE giving 0 where none has a row.
  // The cast matters on PostgreSQL, where SUM over a bigint column yields numeric: the connection
  // would hand that back as text, not as an integer.
  for (const Row& r : c.Query("SELECT p.level, p.state, p.stars, p.best,"
                              " CAST(COALESCE((SELECT SUM(t.tries) FROM device_tries t JOIN "
                              "devices d ON d.id = t.device"
                              " WHERE d.account = p.account AND t.level = p.level), 0) AS BIGINT)"
                              " FROM level_progress p WHERE p.account = $1 ORDER BY p.level",
                              {who.account})) {
    Json level = {
        {"level", r.Int(0)}, {"state", r.Int(1)}, {"stars", r.Int(2)}, {"tries", r.Int(4)}};
    // `best` is left out rather than sent as null while the level has none.
    if (!r.Null(3)) level["best"] = r.Int(3);
    levels.push_back(std::move(level));
  }
  Json stats = Json::object();
  // One total per name across the account's devices, cast for the same reason as the tries above.
  for (const Row& r : c.Query("SELECT s.name, CAST(SUM(s.value) AS BIGINT) FROM device_stats s"
                              " JOIN devices d ON d.id = s.device WHERE d.account = $1"
                              " GROUP BY s.name ORDER BY s.name",
                              {who.account})) {
    stats[r.Text(0)] = r.Int(1);
  }
  Json daily = Json::array();
  for (const Row& r :
       c.Query("SELECT day FROM daily_clears WHERE account = $1 ORDER BY day", {who.account})) {
    daily.push_back(r.Text(0));
  }
  Json mine = Json::array();
  for (const Row& r : c.Query(
           "SELECT code, cleared FROM my_levels WHERE account = $1 ORDER BY code", {who.account})) {
    mine.push_back({{"code", r.Text(0)}, {"cleared", r.Int(1) != 0}});
  }
  return {{"levels", levels}, {"stats", stats}, {"daily", daily}, {"myLevels", mine}};
}

}  // namespace server
