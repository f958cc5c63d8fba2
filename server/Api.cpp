/*
 * Turns a request into a response: Handle charges the address limit, splits the path and passes a
 * Call to Route, which picks the handler by path shape and method. Handlers refuse by throwing
 * ApiError, and Handle is the one place that turns exceptions into statuses and JSON bodies. The
 * handlers share the helpers here for authentication, body parsing, limits, time and replays, and
 * the readers in `fields`. Authenticate must run before a handler reads call.caller. The hash key
 * loaded by the constructor underlies the stored device secrets and link codes.
 */
#include "server/Api.h"

#include <fmt/format.h>

#include <chrono>
#include <cmath>
#include <limits>

#include "engine/log/Log.h"

namespace server {
namespace {

// Loose limits, counted in memory and shared once a second; strict ones go to the database
// first (RateLimiter.h).
constexpr RateRule kPerAccount{"account", 240, 60, false};

// Empty parts are kept: "me/" gives "me" and "", which does not match the one-part route "me", and
// an empty path gives one empty part.
std::vector<std::string> Split(const std::string& path) {
  std::vector<std::string> parts;
  size_t start = 0;
  // The bound includes path.size() so that a trailing slash still yields its last, empty part.
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    parts.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

ApiError NotAllowed(const Request& r) {
  return {405, "method_not_allowed", r.method + " is not allowed on " + r.path};
}

}  // namespace

// Messages can echo bytes of the request, such as its path. With the replace handler, invalid
// UTF-8 becomes a replacement character; the default handler would throw while the refusal is
// being written.
std::string ErrorBody(const std::string& code, const std::string& message) {
  return nlohmann::json{{"error", code}, {"message", message}}.dump(
      -1, ' ', false, nlohmann::json::error_handler_t::replace);
}

namespace fields {

// Null counts as missing, and so does a lookup in a value that is not an object, since find then
// returns end(). The reference points into `object`, which must outlive it.
const nlohmann::json& Get(const nlohmann::json& object, const char* name) {
  auto it = object.find(name);
  if (it == object.end() || it->is_null()) {
    throw ApiError{400, "bad_field", fmt::format("\"{}\" is missing", name)};
  }
  return *it;
}

// Both ends of the range are allowed. A number with a fraction or exponent, such as 5.0, is parsed
// as floating point and refused.
int64_t Int(const nlohmann::json& object, const char* name, int64_t min, int64_t max) {
  const nlohmann::json& v = Get(object, name);
  // JSON integers above the int64 range are held unsigned and wrap when read as int64_t:
  // 18446744073709551615 reads as -1, which would pass a range of -5 to 10. The unsigned
  // comparison catches that.
  if (!v.is_number_integer() || v.get<int64_t>() < min || v.get<int64_t>() > max ||
      (v.is_number_unsigned() && v.get<uint64_t>() > static_cast<uint64_t>(max))) {
    throw ApiError{400, "bad_field",
                   fmt::format("\"{}\" must be an integer from {} to {}", name, min, max)};
  }
  return v.get<int64_t>();
}

// The limit counts bytes, not characters, and an empty string is accepted, so callers that need
// content must check for it.
std::string Text(const nlohmann::json& object, const char* name, size_t maxBytes) {
  const nlohmann::json& v = Get(object, name);
  if (!v.is_string()) throw ApiError{400, "bad_field", fmt::format("\"{}\" must be text", name)};
  const std::string& s = v.get_ref<const std::string&>();
  if (s.size() > maxBytes) {
    throw ApiError{400, "bad_field", fmt::format("\"{}\" is longer than {} bytes", name, maxBytes)};
  }
  return s;
}

// Malformed input gets 400, while a well-formed stroke over the wait or point limits gets 422
// stroke_too_long. A returned stroke has at least one point, and its coordinates are finite and
// within 1000 of zero.
Stroke ReadStroke(const nlohmann::json& object, const char* name) {
  const nlohmann::json& v = Get(object, name);
  if (!v.is_object()) {
    throw ApiError{400, "bad_field",
                   fmt::format("\"{}\" must be an object with \"wait\" and \"points\"", name)};
  }
  Stroke stroke;
  const nlohmann::json& wait = Get(v, "wait");
  if (!wait.is_number_integer() || wait.get<int64_t>() < 0) {
    throw ApiError{400, "bad_field", fmt::format("\"{}.wait\" must be an integer from 0", name)};
  }
  if (wait.get<int64_t>() > kMaxStrokeWait) {
    throw ApiError{422, "stroke_too_long",
                   fmt::format("\"{}.wait\" is more than {} frames", name, kMaxStrokeWait)};
  }
  // The narrowing to int relies on the two checks above, which leave 0 to kMaxStrokeWait.
  stroke.wait = wait.get<int>();
  const nlohmann::json& points = Get(v, "points");
  if (!points.is_array() || points.empty()) {
    throw ApiError{400, "bad_field", fmt::format("\"{}.points\" must be a list of [x, z]", name)};
  }
  // The count is checked before the reserve and the loop, so the work done for one body stays
  // bounded.
  if (points.size() > kMaxStrokePoints) {
    throw ApiError{422, "stroke_too_long",
                   fmt::format("\"{}.points\" has more than {} points", name, kMaxStrokePoints)};
  }
  stroke.points.reserve(points.size());
  for (size_t i = 0; i < points.size(); ++i) {
    const nlohmann::json& p = points[i];
    // NaN stands for every kind of bad coordinate (not a number, infinite, beyond 1000), so one
    // test below refuses them all. JSON itself has no NaN that could be mistaken for it.
    auto coordinate = [&](size_t k) {
      constexpr double kBad = std::numeric_limits<double>::quiet_NaN();
      if (!p[k].is_number()) return kBad;
      double d = p[k].get<double>();
      return std::isfinite(d) && std::fabs(d) <= 1000 ? d : kBad;
    };
    // The size test must come before coordinate(): indexing a const JSON array past its end is
    // undefined behaviour.
    double x = p.is_array() && p.size() == 2 ? coordinate(0) : NAN;
    double z = p.is_array() && p.size() == 2 ? coordinate(1) : NAN;
    if (std::isnan(x) || std::isnan(z)) {
      throw ApiError{
          400, "bad_field",
          fmt::format("\"{}.points[{}]\" must be [x, z], numbers from -1000 to 1000", name, i)};
    }
    stroke.points.push_back({static_cast<float>(x), static_cast<float>(z)});
  }
  return stroke;
}

}  // namespace fields

// `lists_` reads options.lists before `options_` moves the options away, which holds because
// members are initialised in the order the class declares them.
Api::Api(Database& db, Verifier& verifier, RateLimiter& limits, ApiOptions options)
    : db_(db),
      lists_(options.lists ? *options.lists : db),
      verifier_(verifier),
      limits_(limits),
      options_(std::move(options)) {
  std::string hex;
  // A fresh key is offered at each start, but an existing row wins. Reading the row back gives
  // servers on one database the same key. With a different key, the stored hashes of secrets and
  // link codes would no longer match.
  db_.Transact(true, [&](Connection& c) {
    c.Execute("INSERT INTO server_keys (name, value) VALUES ('hash', $1) ON CONFLICT DO NOTHING",
              {NewHashKeyHex()});
    hex = c.Query("SELECT value FROM server_keys WHERE name = 'hash'", {}).at(0).Text(0);
  });
  if (!ReadHashKey(hex, key_)) throw DatabaseError("the stored hash key is damaged", false);
}

int64_t Api::Now() const {
  if (options_.clock) return options_.clock();
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// Whole days since 1970 in UTC: 86399999 ms is still day 0 and 86400000 ms is day 1.
game::CalendarDate Api::Today() const {
  if (options_.today) return *options_.today;
  return game::DateOfDay(static_cast<long>(Now() / 86400000));
}

// Hit returns a wait in seconds when the rule is exceeded and nothing when the request may go on.
// The wait goes into both the message and retryAfter.
void Api::Limit(const RateRule& rule, const std::string& who) {
  if (std::optional<int64_t> wait = limits_.Hit(rule, who, Now())) {
    throw ApiError{429, "rate_limited",
                   fmt::format("too many requests ({} in {} s); try again in {} s", rule.limit,
                               rule.windowSeconds, *wait),
                   *wait};
  }
}

// Parameters, trailing spaces and case are dropped from the type, so "Application/JSON ;
// charset=utf-8" passes. The result is an object, so handlers may look up fields in it directly.
nlohmann::json Api::Body(const Call& call) const {
  const Request& r = call.request;
  std::string type = r.contentType.substr(0, r.contentType.find(';'));
  while (!type.empty() && type.back() == ' ') type.pop_back();
  for (char& ch : type) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  if (type != "application/json") {
    throw ApiError{415, "not_json", "the body must be application/json"};
  }
  // With exceptions turned off, a syntax error gives a discarded value, which is answered with 400
  // below instead of reaching Handle as a std::exception and a 500.
  Json body = Json::parse(r.body, nullptr, false);
  if (body.is_discarded() || !body.is_object()) {
    throw ApiError{400, "bad_json", "the body is not a JSON object"};
  }
  return body;
}

// With `required` false, an empty header leaves call.caller unset, and the handler must test it
// before use.
void Api::Authenticate(Call& call, bool required) {
  const std::string& header = call.request.authorization;
  if (header.empty()) {
    if (required) throw ApiError{401, "unauthorized", "this route needs an Authorization header"};
    return;
  }
  constexpr std::string_view kBearer = "Bearer ";
  std::string_view value = header;
  // The prefix holds no dot, so once it matches, the first dot lies after it and the subtraction
  // below cannot wrap.
  size_t dot = value.find('.');
  if (value.substr(0, kBearer.size()) != kBearer || dot == std::string_view::npos) {
    throw ApiError{401, "unauthorized", "Authorization must be \"Bearer <account id>.<secret>\""};
  }
  std::string_view account = value.substr(kBearer.size(), dot - kBearer.size());
  std::string_view secret = value.substr(dot + 1);
  // Badly shaped values are refused here, before any hashing or database read.
  if (!IsTypeable(account, kAccountIdLength) || secret.size() != kSecretHexLength) {
    throw ApiError{401, "unauthorized", "Authorization must be \"Bearer <account id>.<secret>\""};
  }
  // The secret's hash finds the device; the account stored with it must then equal the one
  // claimed. An unknown secret and a wrong account get the same answer.
  Rows rows = db_.Read("SELECT id, account FROM devices WHERE secret_hash = $1",
                       {HashSecret(key_, secret)});
  if (rows.empty() || !SameSecret(rows[0].Text(1), account)) {
    throw ApiError{401, "unauthorized", "the account and secret do not match"};
  }
  // Set before the limit, so that a 429 is still logged under the account. Only a matching secret
  // gets this far, so failed attempts do not eat into an account's allowance.
  call.caller = Caller{std::string(account), rows[0].Text(0)};
  Limit(kPerAccount, call.caller->account);
}

// Blocks the calling thread until the replay is done. An exception stored in the future is
// rethrown by get().
Verdict Api::Verify(const game::LevelDescription& level, const Stroke& stroke) {
  std::optional<std::future<Verdict>> verdict = verifier_.Submit(level, stroke);
  if (!verdict) throw ApiError{503, "busy", "too many strokes are waiting to be played", 1};
  return verdict->get();
}

Response Api::Handle(const Request& request) {
  Response response;
  // Declared outside the try so that the caller is still known after a refusal, when the account
  // is copied into the response.
  Call call{request, {}, {}};
  try {
    // Charged before the path is looked at, so unknown routes count too.
    Limit(RateRule{"ip", options_.addressLimit, 60, false}, request.address);
    if (request.path.rfind("/v1/", 0) != 0) {
      throw ApiError{404, "not_found", "no route " + request.path};
    }
    // Drops the four characters of "/v1/": "/v1/levels/ab/play" becomes "levels", "ab", "play".
    call.parts = Split(request.path.substr(4));
    int status = 200;
    Json body = Route(call, status);
    response.status = status;
    response.body = body.dump(-1, ' ', false, Json::error_handler_t::replace);
  } catch (const ApiError& e) {
    response.status = e.status;
    response.body = ErrorBody(e.code, e.message);
    response.retryAfter = e.retryAfter;
  } catch (const DatabaseError& e) {
    engine::log::Error("{} {}: database: {}", request.method, request.path, e.what());
    // Transient failures ask the client to retry after 1 second; others get 500. The details go to
    // the log only, not into the body.
    response.status = e.transient ? 503 : 500;
    response.body = e.transient ? ErrorBody("busy", "the database is busy; try again")
                                : ErrorBody("internal", "the server failed; it has been logged");
    response.retryAfter = e.transient ? 1 : 0;
  } catch (const std::exception& e) {
    engine::log::Error("{} {}: {}", request.method, request.path, e.what());
    response.status = 500;
    response.body = ErrorBody("internal", "the server failed; it has been logged");
  }
  if (call.caller) response.account = call.caller->account;
  return response;
}

// The path is matched before the method, so a known path with the wrong method gets 405 and an
// unknown path 404. Handlers that create something raise `status` to 201 themselves.
nlohmann::json Api::Route(Call& call, int& status) {
  const std::vector<std::string>& p = call.parts;
  const std::string& m = call.request.method;
  // "*" matches any single part, even an empty one: "/v1/levels/" reaches LevelPage with an empty
  // id.
  auto is = [&](std::initializer_list<const char*> shape) {
    if (p.size() != shape.size()) return false;
    size_t i = 0;
    for (const char* s : shape) {
      if (std::string_view(s) != "*" && p[i] != s) return false;
      ++i;
    }
    return true;
  };
  auto method = [&](const char* wanted) {
    if (m != wanted) throw NotAllowed(call.request);
  };
  if (is({"health"})) {
    method("GET");
    // Asks the database too, so health fails with 500 or 503 when the database cannot answer.
    db_.Read("SELECT 1", {});
    return {{"ok", true}};
  }
  if (is({"accounts"})) {
    method("POST");
    return CreateAccount(call, status);
  }
  if (is({"me"})) {
    method("GET");
    return Me(call);
  }
  if (is({"me", "name"})) {
    method("PUT");
    return Rename(call);
  }
  if (is({"me", "link-code"})) {
    method("POST");
    return NewLinkCode(call, status);
  }
  if (is({"link"})) {
    method("POST");
    return Link(call, status);
  }
  if (is({"progress"})) {
    if (m == "GET") {
      Authenticate(call, true);
      Json out;
      db_.Transact(false, [&](Connection& c) { out = ReadProgress(c, *call.caller); });
      return out;
    }
    method("POST");
    return MergeProgress(call);
  }
  if (is({"levels"})) {
    if (m == "GET") return ListLevels(call);
    method("POST");
    return Publish(call, status);
  }
  if (is({"levels", "*"})) {
    method("GET");
    return LevelPage(call, p[1]);
  }
  if (is({"levels", "*", "play"})) {
    method("POST");
    return PlayLevel(call, p[1]);
  }
  if (is({"levels", "*", "clear"})) {
    method("POST");
    return ClearLevel(call, p[1]);
  }
  if (is({"levels", "*", "like"})) {
    if (m == "PUT") return LikeLevel(call, p[1], true);
    method("DELETE");
    return LikeLevel(call, p[1], false);
  }
  if (is({"daily", "*"})) {
    method("GET");
    return DailyLevel(call, p[1]);
  }
  if (is({"daily", "*", "results"})) {
    method("POST");
    return DailyResult(call, p[1]);
  }
  if (is({"daily", "*", "board"})) {
    method("GET");
    return DailyBoard(call, p[1]);
  }
  throw ApiError{404, "not_found", "no route " + call.request.path};
}

}  // namespace server
