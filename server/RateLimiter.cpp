/*
 * Counts requests per bucket and fixed window, and answers with the seconds left in the window
 * once a rule's limit is met. Hit settles strict rules in a database transaction of their own; for
 * the others it touches only counts_, and the flusher thread's Flush carries pending counts to the
 * database and brings totals back. mutex_ guards the map, latestMs_ and stopping_, and is not held
 * during database work.
 */
#include "server/RateLimiter.h"

#include <algorithm>
#include <vector>

namespace server {
namespace {

const char* kAdd =
    "INSERT INTO rate_counts (bucket, window_start, count) VALUES ($1, $2, $3)"
    " ON CONFLICT (bucket, window_start) DO UPDATE SET count = rate_counts.count + excluded.count"
    " RETURNING count";
const char* kRead = "SELECT count FROM rate_counts WHERE bucket = $1 AND window_start = $2";

int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace

// The thread starts here and uses the other members at once, so flusher_ must stay the last one
// declared.
RateLimiter::RateLimiter(Database& db) : db_(db), flusher_([this] { FlushLoop(); }) {}

RateLimiter::~RateLimiter() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  flusher_.join();
}

std::optional<int64_t> RateLimiter::Hit(const RateRule& rule, const std::string& who,
                                        int64_t nowMs) {
  int64_t now = nowMs / 1000;
  // With 60 s windows and now = 125, window is 120 and wait is 120 + 60 - 125 = 55.
  int64_t window = now - now % rule.windowSeconds;
  std::string bucket = std::string(rule.name) + ":" + who;
  int64_t wait = window + rule.windowSeconds - now;
  if (rule.strict) {
    // Counted in the database first: a refused request is taken back.
    int64_t total = 0;
    db_.Transact(true, [&](Connection& c) {
      total = c.Query(kAdd, {bucket, window, int64_t{1}}).at(0).Int(0);
      // total already includes this request: with a limit of 5 the fifth gets 5 and passes, the
      // sixth gets 6 and is taken back.
      if (total > rule.limit) {
        c.Execute(
            "UPDATE rate_counts SET count = count - 1 WHERE bucket = $1 AND window_start = $2",
            {bucket, window});
      }
    });
    if (total > rule.limit) return wait;
    return std::nullopt;
  }
  std::lock_guard lock(mutex_);
  latestMs_ = std::max(latestMs_, nowMs);
  Count& count = counts_[{bucket, window}];
  // This request is not yet counted, hence >= here where the strict path has >.
  if (count.shared + count.pending >= rule.limit) return wait;
  ++count.pending;
  return std::nullopt;
}

void RateLimiter::Flush(int64_t nowMs) {
  std::vector<std::pair<Key, int64_t>> work;
  {
    std::lock_guard lock(mutex_);
    // Windows end by the requests' clock, which may run ahead of this one.
    nowMs = std::max(nowMs, latestMs_);
    int64_t now = nowMs / 1000;
    for (auto it = counts_.begin(); it != counts_.end();) {
      // A window is at most an hour: older ones are done with.
      if (it->first.second + 3600 < now && it->second.pending == 0) {
        it = counts_.erase(it);
        continue;
      }
      work.emplace_back(it->first, it->second.pending);
      // Zeroed before the write, so hits that arrive during the transaction collect for the next
      // flush.
      it->second.pending = 0;
      ++it;
    }
  }
  if (work.empty()) return;
  std::vector<int64_t> totals(work.size(), 0);
  try {
    db_.Transact(true, [&](Connection& c) {
      for (size_t i = 0; i < work.size(); ++i) {
        const auto& [key, pending] = work[i];
        // With nothing pending the row is only read; no row counts as 0.
        Rows rows = pending > 0 ? c.Query(kAdd, {key.first, key.second, pending})
                                : c.Query(kRead, {key.first, key.second});
        totals[i] = rows.empty() ? 0 : rows[0].Int(0);
      }
      c.Execute("DELETE FROM rate_counts WHERE window_start < $1", {nowMs / 1000 - 7200});
    });
  } catch (const DatabaseError&) {
    // Kept for the next flush.
    std::lock_guard lock(mutex_);
    // Added, not assigned: new hits may have come in since.
    for (const auto& [key, pending] : work) counts_[key].pending += pending;
    return;
  }
  std::lock_guard lock(mutex_);
  for (size_t i = 0; i < work.size(); ++i) {
    auto it = counts_.find(work[i].first);
    if (it != counts_.end()) it->second.shared = totals[i];
  }
}

void RateLimiter::FlushLoop() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    // Waking early only flushes sooner. Flush locks mutex_ itself, so the lock is let go around
    // it.
    wake_.wait_for(lock, std::chrono::seconds(1));
    lock.unlock();
    Flush(NowMs());
    lock.lock();
  }
  lock.unlock();
  // Sends what was counted since the loop's last flush before the destructor's join returns.
  Flush(NowMs());
}

}  // namespace server
