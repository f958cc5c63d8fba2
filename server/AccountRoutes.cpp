// Accounts without passwords: an id, a secret for each device (kept as a keyed hash), a display
// name, and link codes that let a second device join.
#include <fmt/format.h>

#include "server/Api.h"
#include "server/DisplayName.h"

namespace server {
namespace {

// Twenty new accounts an hour from one address, counted strictly; CreateAccount charges it only
// once the body has passed its checks.
constexpr RateRule kCreate{"create", 20, 3600, true};
constexpr RateRule kLink{"link", 20, 3600, true};
constexpr int64_t kLinkCodeMs = 10 * 60 * 1000;

// The byte ceiling of 4 * max + 256 only bounds the text handed to CheckName, which gets `max`
// itself and whose reason in `why` becomes the message of the 400.
std::string Name(const nlohmann::json& body, size_t max) {
  std::string why;
  std::optional<std::string> name = CheckName(fields::Text(body, "name", 4 * max + 256), max, why);
  if (!name) throw ApiError{400, "bad_name", why};
  return *name;
}

}  // namespace

// Runs on the caller's connection, so the device row commits or rolls back together with the
// caller's other changes. Only the keyed hash is stored: the returned secret is the sole plain
// copy and cannot be read back later.
std::string Api::NewDevice(Connection& c, const std::string& account) {
  std::string secret = NewSecret();
  c.Execute("INSERT INTO devices (id, account, secret_hash, created) VALUES ($1, $2, $3, $4)",
            {RandomTypeable(kDeviceIdLength), account, HashSecret(key_, secret), Now()});
  return secret;
}

nlohmann::json Api::CreateAccount(Call& call, int& status) {
  Json body = Body(call);
  std::optional<std::string> name;
  // A missing or null name gets the default below; a name of another type is still refused by
  // Name.
  if (body.contains("name") && !body["name"].is_null()) name = Name(body, kMaxAccountName);
  Limit(kCreate, call.request.address);
  std::string id = RandomTypeable(kAccountIdLength);
  // The default takes the first four characters of the id, so an id starting "K7QM" is shown as
  // "Pilot K7QM".
  if (!name) name = "Pilot " + id.substr(0, 4);
  std::string secret;
  // Transact may run this again after a transient failure: the id stays the same, and `secret` is
  // overwritten by the try that commits.
  db_.Transact(true, [&](Connection& c) {
    c.Execute("INSERT INTO accounts (id, name, created) VALUES ($1, $2, $3)", {id, *name, Now()});
    secret = NewDevice(c, id);
  });
  status = 201;
  // No Authorization header came in, so the caller is set here for Handle to copy the account into
  // the response's log field.
  call.caller = Caller{id, {}};
  return {{"id", id}, {"secret", secret}, {"name", *name}};
}

nlohmann::json Api::Me(Call& call) {
  Authenticate(call, true);
  Json out;
  db_.Transact(false, [&](Connection& c) {
    Rows a = c.Query("SELECT name, created FROM accounts WHERE id = $1", {call.caller->account});
    Rows d = c.Query("SELECT COUNT(*) FROM devices WHERE account = $1", {call.caller->account});
    out = {{"id", call.caller->account},
           {"name", a.at(0).Text(0)},
           {"created", a.at(0).Int(1)},
           {"devices", d.at(0).Int(0)}};
  });
  return out;
}

nlohmann::json Api::Rename(Call& call) {
  Authenticate(call, true);
  std::string name = Name(Body(call), kMaxAccountName);
  db_.Transact(true, [&](Connection& c) {
    c.Execute("UPDATE accounts SET name = $2 WHERE id = $1", {call.caller->account, name});
  });
  return {{"name", name}};
}

nlohmann::json Api::NewLinkCode(Call& call, int& status) {
  Authenticate(call, true);
  std::string code = RandomTypeable(kLinkCodeLength);
  int64_t expires = Now() + kLinkCodeMs;
  db_.Transact(true, [&](Connection& c) {
    // Clears out expired codes of all accounts. A code removed here then gets 404 from Link, while
    // an expired one still in the table gets 410.
    c.Execute("DELETE FROM link_codes WHERE expires < $1", {Now()});
    c.Execute("INSERT INTO link_codes (code_hash, account, expires, used) VALUES ($1, $2, $3, 0)",
              {HashSecret(key_, code), call.caller->account, expires});
  });
  status = 201;
  return {{"code", code}, {"expires", expires}};
}

nlohmann::json Api::Link(Call& call, int& status) {
  Json body = Body(call);
  std::string typed = fields::Text(body, "code", 64);
  std::string code;
  // Dashes, spaces and case do not matter: "ab-3 c" is looked up as "AB3C". The hash is taken over
  // this form, which must match what NewLinkCode hashed.
  for (char ch : typed) {
    if (ch == '-' || ch == ' ') continue;
    code += static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  }
  // The shape is checked before Limit, so a mistyped length does not use up one of the address's
  // tries.
  if (!IsTypeable(code, kLinkCodeLength)) {
    throw ApiError{400, "bad_field",
                   fmt::format("\"code\" must be {} letters and digits", kLinkCodeLength)};
  }
  Limit(kLink, call.request.address);
  std::string account, name, secret;
  db_.Transact(true, [&](Connection& c) {
    std::string hash = HashSecret(key_, code);
    Rows rows = c.Query("SELECT account, expires FROM link_codes WHERE code_hash = $1", {hash});
    if (rows.empty()) throw ApiError{404, "not_found", "no such link code"};
    // Single use: of two devices racing for one code, one changes the row.
    if (rows[0].Int(1) < Now() ||
        c.Execute("UPDATE link_codes SET used = 1 WHERE code_hash = $1 AND used = 0", {hash}) !=
            1) {
      // The throw makes Transact roll back, so no device is added. Expiry is tested first, so an
      // expired code is refused without being marked as used.
      throw ApiError{410, "link_code_used", "the link code was used or is older than 10 minutes"};
    }
    account = rows[0].Text(0);
    name = c.Query("SELECT name FROM accounts WHERE id = $1", {account}).at(0).Text(0);
    secret = NewDevice(c, account);
  });
  status = 201;
  call.caller = Caller{account, {}};
  return {{"id", account}, {"secret", secret}, {"name", name}};
}

}  // namespace server
