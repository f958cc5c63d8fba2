#pragma once
// What the online layer keeps in the data directory's folder "online", each file JSON written
// atomically and owner-only: the account (account.json: its id, this device's secret and the
// display name), the outbox of what is still to be sent (outbox.json), what the hub said of the
// player's published levels (published.json) and the hub levels played here, kept to be played
// offline (kept.json). Without a data directory (scripts, tests) they live in memory only.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace game::online {

class OnlineFiles {
 public:
  // `dir`: the data directory, or empty for memory only.
  explicit OnlineFiles(std::filesystem::path dir);

  // The document kept under `name` ("account"), or nothing when there is none; a file that does
  // not read is set aside (account.json.damaged) with `problem` saying what and where.
  std::optional<nlohmann::json> Load(const std::string& name, std::string* problem = nullptr);
  // Returns an error text, empty on success.
  std::string Save(const std::string& name, const nlohmann::json& document);
  std::filesystem::path PathOf(const std::string& name) const;

 private:
  std::filesystem::path folder_;  // empty: memory only
  nlohmann::json memory_ = nlohmann::json::object();
};

}  // namespace game::online
