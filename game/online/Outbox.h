#pragma once
// What is still to be sent to the server: publishes, verified clears, daily results, plays.
// Each entry is kept (OnlineFiles' "outbox") from the moment it is made until the server has
// answered it, so a result made offline, or one whose reply never came, is sent again later,
// after a wait that doubles with each failed try (2 s, 4 s, ... at most 5 minutes).
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace game::online {

struct OutboxEntry {
  int64_t id = 0;    // unique in the outbox, in the order made
  std::string kind;  // "publish", "clear", "daily", "play"
  std::string method;
  std::string path;  // "/v1/levels"
  std::string body;  // JSON text
  std::string tag;   // what the entry is about: the player's level number, a hub id, a date
  int tries = 0;
  int64_t dueMs = 0;  // not before (ms since 1970)

  nlohmann::json ToJson() const;
  // Nothing when `j` is not an entry (a field missing or of the wrong type).
  static std::optional<OutboxEntry> FromJson(const nlohmann::json& j);
};

// The wait after `tries` failed tries.
int64_t RetryDelayMs(int tries);
inline constexpr int64_t kMaxRetryDelayMs = 5 * 60 * 1000;

class Outbox {
 public:
  // The entries of a stored outbox; entries that do not read are dropped with `problems`.
  void Read(const nlohmann::json& document, std::vector<std::string>* problems);
  nlohmann::json ToJson() const;

  const OutboxEntry& Add(OutboxEntry entry, int64_t nowMs);
  // The first entry due at `nowMs`, if any.
  const OutboxEntry* Due(int64_t nowMs) const;
  void Remove(int64_t id);
  // A try that got no usable answer: wait longer (at least `retryAfterMs` when the server said).
  void Failed(int64_t id, int64_t nowMs, int64_t retryAfterMs = 0);
  // Everything due now (the server answered again).
  void AllDue(int64_t nowMs);
  bool Has(const std::string& kind, const std::string& tag) const;
  const std::vector<OutboxEntry>& entries() const { return entries_; }

 private:
  std::vector<OutboxEntry> entries_;
  int64_t nextId_ = 1;
};

}  // namespace game::online
