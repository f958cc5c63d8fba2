// libFuzzer target: the server's request handlers (server/Api.h) on a SQLite database of their
// own. An input is a request: its method, path and query, Authorization and Content-Type, each
// on a line, then the body. An Authorization of "@" stands for a real account's, so the routes
// behind it are reached too. Every response must be JSON, and every refusal must carry its
// status's error code and a message.
#include <sodium.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "server/Api.h"
#include "server/Schema.h"

namespace {

[[noreturn]] void Broken(const char* what, const std::string& body) {
  std::fprintf(stderr, "server request fuzz: %s: %s\n", what, body.c_str());
  std::abort();
}

struct Service {
  std::unique_ptr<server::Database> db;
  std::unique_ptr<server::Verifier> verifier;
  std::unique_ptr<server::RateLimiter> limits;
  std::unique_ptr<server::Api> api;
  std::string auth;
  int64_t clock = 1799020800000;  // 2027-01-04
  int64_t runs = 0;
};

Service& Shared() {
  static Service* s = [] {
    if (sodium_init() < 0) std::abort();
    auto* service = new Service;
    service->db = server::Database::OpenSqlite((fuzz::ScratchDir() / "fuzz.sqlite").string(), 4);
    server::Migrate(*service->db);
    service->verifier = std::make_unique<server::Verifier>(1, 4);
    service->limits = std::make_unique<server::RateLimiter>(*service->db);
    server::ApiOptions options;
    options.today = game::CalendarDate{2027, 1, 4};
    // An hour every 16 requests: no limit is reached, and the counts of a window are mostly
    // there already (a request that allocates what it keeps makes libFuzzer look for leaks).
    options.clock = [service] { return service->clock; };
    service->api =
        std::make_unique<server::Api>(*service->db, *service->verifier, *service->limits, options);
    server::Request create{"POST", "/v1/accounts", {}, "", "application/json", "{}", "fuzz"};
    nlohmann::json account = nlohmann::json::parse(service->api->Handle(create).body);
    service->auth =
        "Bearer " + account["id"].get<std::string>() + "." + account["secret"].get<std::string>();
    return service;
  }();
  return *s;
}

std::string_view Line(std::string_view& in) {
  size_t end = in.find('\n');
  std::string_view line = in.substr(0, end);
  in = end == std::string_view::npos ? std::string_view() : in.substr(end + 1);
  return line;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 64 * 1024) return 0;  // the HTTP layer's cap on a body
  Service& s = Shared();
  std::string_view in(reinterpret_cast<const char*>(data), size);
  server::Request r;
  r.method = Line(in);
  std::string_view target = Line(in);
  size_t question = target.find('?');
  r.path = target.substr(0, question);
  if (question != std::string_view::npos) {
    std::string_view query = target.substr(question + 1);
    while (!query.empty()) {
      std::string_view pair = query.substr(0, query.find('&'));
      query = pair.size() < query.size() ? query.substr(pair.size() + 1) : std::string_view();
      size_t eq = pair.find('=');
      r.query.emplace(std::string(pair.substr(0, eq)),
                      eq == std::string_view::npos ? "" : std::string(pair.substr(eq + 1)));
    }
  }
  r.authorization = Line(in);
  if (r.authorization == "@") r.authorization = s.auth;
  r.contentType = Line(in);
  r.body = in;
  r.address = "fuzz";
  if (++s.runs % 16 == 0) s.clock += 3600 * 1000;
  server::Response response = s.api->Handle(r);
  nlohmann::json body = nlohmann::json::parse(response.body, nullptr, false);
  if (body.is_discarded()) Broken("a response that is not JSON", response.body);
  if (response.status >= 400) {
    if (!body.is_object() || !body.contains("error") || !body["error"].is_string() ||
        !body.contains("message")) {
      Broken("a refusal without an error code and a message", response.body);
    }
    if (response.status == 500) Broken("the server failed", response.body);
  } else if (response.status < 200 || !body.is_object()) {
    Broken("a success that is not a JSON object", response.body);
  }
  return 0;
}
