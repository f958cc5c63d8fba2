#pragma once
// Request counts per address and per account in fixed windows, kept in the database so that
// every server on it shares them. A strict count is added to the database before the request
// goes on (creating accounts, linking, replaying strokes); the rest are counted here and added
// to the database once a second, each server then taking the shared totals back, so a read
// costs no write and the servers together may overrun a loose limit by one second's requests.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "server/Database.h"

namespace server {

struct RateRule {
  const char* name;  // part of the bucket: "ip", "account", "publish" ...
  int64_t limit;
  int64_t windowSeconds;
  bool strict;
};

class RateLimiter {
 public:
  explicit RateLimiter(Database& db);
  ~RateLimiter();
  RateLimiter(const RateLimiter&) = delete;
  RateLimiter& operator=(const RateLimiter&) = delete;

  // Counts one request of `who` under `rule`; the seconds to wait when it is over the limit
  // (then it is not counted).
  std::optional<int64_t> Hit(const RateRule& rule, const std::string& who, int64_t nowMs);
  // Adds the counts made here to the database and reads the totals back.
  void Flush(int64_t nowMs);

 private:
  struct Count {
    int64_t shared = 0;   // the database's total when last read
    int64_t pending = 0;  // counted here since
  };
  using Key = std::pair<std::string, int64_t>;  // bucket, window start (s)

  void FlushLoop();

  Database& db_;
  std::mutex mutex_;
  std::map<Key, Count> counts_;
  int64_t latestMs_ = 0;  // the latest time a request was counted at (the caller's clock)
  bool stopping_ = false;
  std::condition_variable wake_;
  std::thread flusher_;
};

}  // namespace server
