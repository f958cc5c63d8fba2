#pragma once
// The server's routes (docs/online.md), as a function from a request to a response, apart from
// HTTP's connections so that tests and the fuzz target call it directly. One file a group of
// routes: accounts, progress, the level hub, the daily board.
#include <cstdint>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "game/levels/CalendarDate.h"
#include "game/levels/LevelCatalogue.h"
#include "server/Database.h"
#include "server/RateLimiter.h"
#include "server/Secrets.h"
#include "server/Verifier.h"

namespace server {

struct Request {
  std::string method;
  std::string path;
  std::multimap<std::string, std::string> query;
  std::string authorization;
  std::string contentType;
  std::string body;
  std::string address;  // the client's, for the rate limits
};

struct Response {
  int status = 200;
  std::string body;
  int64_t retryAfter = 0;  // seconds, for 429 and 503
  std::string account;     // who asked, for the log (never a secret)
};

// A refusal: its status, its stable code and what was wrong in words.
struct ApiError {
  int status;
  std::string code;
  std::string message;
  int64_t retryAfter = 0;
};

// The JSON error body every refusal carries.
std::string ErrorBody(const std::string& code, const std::string& message);

struct ApiOptions {
  // The day the daily board takes for today; empty: the clock's UTC day.
  std::optional<game::CalendarDate> today;
  // Milliseconds since 1970; the system clock when empty.
  std::function<int64_t()> clock;
  // Where lists, level pages and boards are read (a replica of the database, which may lag a
  // little); the database itself when null.
  Database* lists = nullptr;
  // Requests a minute from one address (many players may share one behind a NAT).
  int64_t addressLimit = 600;
};

class Api {
 public:
  // Reads (or makes) the hash key; the database must be migrated.
  Api(Database& db, Verifier& verifier, RateLimiter& limits, ApiOptions options = {});

  Response Handle(const Request& request);

 private:
  struct Caller {
    std::string account;
    std::string device;
  };
  struct Call {
    const Request& request;
    std::vector<std::string> parts;  // the path after /v1/, split at '/'
    std::optional<Caller> caller;
  };
  using Json = nlohmann::json;

  Json Route(Call& call, int& status);
  // The caller of an Authorization header; 401 when it is there and wrong, or missing and
  // `required`.
  void Authenticate(Call& call, bool required);
  void Limit(const RateRule& rule, const std::string& who);
  Json Body(const Call& call) const;
  int64_t Now() const;
  game::CalendarDate Today() const;
  // Plays `stroke` on `level` on the verifier's pool; 503 when its queue is full.
  Verdict Verify(const game::LevelDescription& level, const Stroke& stroke);

  // Accounts (AccountRoutes.cpp)
  Json CreateAccount(Call& call, int& status);
  Json Me(Call& call);
  Json Rename(Call& call);
  Json NewLinkCode(Call& call, int& status);
  Json Link(Call& call, int& status);
  std::string NewDevice(Connection& c, const std::string& account);

  // Progress (ProgressRoutes.cpp)
  Json MergeProgress(Call& call);
  Json ReadProgress(Connection& c, const Caller& caller);

  // The level hub (HubRoutes.cpp)
  Json Publish(Call& call, int& status);
  Json ListLevels(Call& call);
  Json LevelPage(Call& call, const std::string& id);
  Json PlayLevel(Call& call, const std::string& id);
  Json ClearLevel(Call& call, const std::string& id);
  Json LikeLevel(Call& call, const std::string& id, bool like);
  Json Summary(Connection* c, const std::string& id, bool withCode);

  // The daily board (DailyRoutes.cpp)
  Json DailyLevel(Call& call, const std::string& date);
  Json DailyResult(Call& call, const std::string& date);
  Json DailyBoard(Call& call, const std::string& date);
  game::CalendarDate OpenDay(const std::string& date, bool pastToo) const;
  game::LevelDescription DayLevel(const game::CalendarDate& date);

  Database& db_;
  Database& lists_;
  Verifier& verifier_;
  RateLimiter& limits_;
  ApiOptions options_;
  HashKey key_{};
};

// Reading a body's fields: each refuses with 400 bad_field naming the field.
namespace fields {
const nlohmann::json& Get(const nlohmann::json& object, const char* name);
int64_t Int(const nlohmann::json& object, const char* name, int64_t min, int64_t max);
std::string Text(const nlohmann::json& object, const char* name, size_t maxBytes);
Stroke ReadStroke(const nlohmann::json& object, const char* name);
}  // namespace fields

}  // namespace server
