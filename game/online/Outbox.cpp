/*
 * Holds the requests still to be sent, in the order they were added, and decides when each may go.
 * Due picks an entry, and the sender then reports back with Remove or Failed; the outbox itself
 * sends and stores nothing. Times come in as arguments, so it has no clock of its own.
 */
#include "game/online/Outbox.h"

#include <algorithm>

namespace game::online {

nlohmann::json OutboxEntry::ToJson() const {
  return {{"id", id},     {"kind", kind}, {"method", method}, {"path", path},
          {"body", body}, {"tag", tag},   {"tries", tries},   {"due", dueMs}};
}

std::optional<OutboxEntry> OutboxEntry::FromJson(const nlohmann::json& j) {
  if (!j.is_object()) return std::nullopt;
  auto text = [&](const char* key) { return j.contains(key) && j[key].is_string(); };
  auto number = [&](const char* key) { return j.contains(key) && j[key].is_number_integer(); };
  // An entry is taken whole or not at all, so the typed reads below can't throw for a missing or
  // mistyped field.
  if (!number("id") || !text("kind") || !text("method") || !text("path") || !text("body") ||
      !text("tag") || !number("tries") || !number("due")) {
    return std::nullopt;
  }
  OutboxEntry e;
  e.id = j["id"].get<int64_t>();
  e.kind = j["kind"].get<std::string>();
  e.method = j["method"].get<std::string>();
  e.path = j["path"].get<std::string>();
  e.body = j["body"].get<std::string>();
  e.tag = j["tag"].get<std::string>();
  e.tries = std::max(0, j["tries"].get<int>());
  e.dueMs = j["due"].get<int64_t>();
  // Only the service's own routes are ever sent from a stored file.
  if (e.path.rfind("/v1/", 0) != 0 || (e.method != "POST" && e.method != "PUT")) {
    return std::nullopt;
  }
  return e;
}

int64_t RetryDelayMs(int tries) {
  int64_t delay = 2000;
  // One failed try gives 2000 ms, two give 4000, eight give 256000; nine would give 512000 and are
  // cut to 300000. Stopping at the limit also keeps a large count from overflowing.
  for (int i = 1; i < tries && delay < kMaxRetryDelayMs; ++i) delay *= 2;
  return std::min(delay, kMaxRetryDelayMs);
}

void Outbox::Read(const nlohmann::json& document, std::vector<std::string>* problems) {
  entries_.clear();
  const nlohmann::json* list = document.contains("entries") ? &document["entries"] : nullptr;
  if (!list || !list->is_array()) {
    if (problems) problems->push_back("the outbox has no list of entries");
    return;
  }
  for (size_t i = 0; i < list->size(); ++i) {
    std::optional<OutboxEntry> e = OutboxEntry::FromJson((*list)[i]);
    if (!e) {
      if (problems) problems->push_back("outbox entry " + std::to_string(i) + " does not read");
      // One bad entry costs only itself; the others are still read.
      continue;
    }
    // The next id isn't stored, so it is raised above each id read; otherwise a new entry could
    // share one, and Remove would drop both.
    nextId_ = std::max(nextId_, e->id + 1);
    entries_.push_back(std::move(*e));
  }
}

nlohmann::json Outbox::ToJson() const {
  nlohmann::json list = nlohmann::json::array();
  for (const OutboxEntry& e : entries_) list.push_back(e.ToJson());
  return {{"entries", list}};
}

// Overwrites id, due time and tries, whatever the caller set. The returned reference holds only
// until the entries change again.
const OutboxEntry& Outbox::Add(OutboxEntry entry, int64_t nowMs) {
  entry.id = nextId_++;
  entry.dueMs = nowMs;
  entry.tries = 0;
  entries_.push_back(std::move(entry));
  return entries_.back();
}

const OutboxEntry* Outbox::Due(int64_t nowMs) const {
  // An entry still waiting doesn't hold up later ones that are due, so the order of sending can
  // differ from the order of adding.
  for (const OutboxEntry& e : entries_) {
    if (e.dueMs <= nowMs) return &e;
  }
  return nullptr;
}

void Outbox::Remove(int64_t id) {
  std::erase_if(entries_, [id](const OutboxEntry& e) { return e.id == id; });
}

void Outbox::Failed(int64_t id, int64_t nowMs, int64_t retryAfterMs) {
  for (OutboxEntry& e : entries_) {
    if (e.id != id) continue;
    ++e.tries;
    e.dueMs = nowMs + std::max(RetryDelayMs(e.tries), retryAfterMs);
  }
}

void Outbox::AllDue(int64_t nowMs) {
  // Only ever moves a time forward to now. The tries are kept, so an entry that fails again goes
  // on with its longer wait.
  for (OutboxEntry& e : entries_) e.dueMs = std::min(e.dueMs, nowMs);
}

bool Outbox::Has(const std::string& kind, const std::string& tag) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const OutboxEntry& e) { return e.kind == kind && e.tag == tag; });
}

}  // namespace game::online
