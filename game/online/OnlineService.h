#pragma once
// The game's side of the online service (docs/online.md), one a scene:
// scene.System<game::online::OnlineService>(). Offline first: without a server address nothing
// is sent and the game plays as it always does; with one, every request goes out through the
// engine's HttpClient and its answer comes back at the start of a frame, so nothing waits on
// the network. The account is made on the first request that needs it. Results and publishes go
// through the outbox, kept in the data directory and sent again with a growing wait until the
// server has answered them; the progress is merged both ways after every result.
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/SceneSystem.h"
#include "game/online/OnlineFiles.h"
#include "game/online/Outbox.h"
#include "game/online/Said.h"

namespace engine {
class Scene;
}

namespace game::online {

inline constexpr const char* kServerKey = "onlineServer";

// An answer of the server, or why there was none.
struct Answer {
  int status = 0;       // 0: the server was not reached
  nlohmann::json body;  // the reply, when it was JSON
  std::string code;     // the refusal's "error" ("stroke_does_not_clear"), or "offline"
  Said message;         // what went wrong, in words, for the player

  bool ok() const { return status >= 200 && status < 300; }
  // Worth sending again later: no answer, a busy or rate-limited server, its own fault.
  bool retry() const { return status == 0 || status == 429 || status == 503 || status >= 500; }
};
using AnswerCallback = std::function<void(const Answer&)>;

// "http://host[:port]" with no path, query or credentials, without a trailing slash; nothing
// when `text` is not one (`error` says why).
std::optional<std::string> ReadServerAddress(const std::string& text, Said& error);
// ... with `error` in English.
std::optional<std::string> ReadServerAddress(const std::string& text, std::string& error);

struct Account {
  std::string id, secret, name;
};

// What the hub told of one of the player's published levels (the row on My levels).
struct PublishedLevel {
  std::string hubId;
  int plays = 0, clears = 0;
  std::string refusal;      // the server's reason, when it refused the level
  std::string refusalCode;  // ... and its code ("stroke_does_not_clear")
};

class OnlineService : public engine::SceneSystem {
 public:
  explicit OnlineService(engine::Scene& scene);

  // The server's address: the settings' (kServerKey), else the page's own origin in the
  // browser; empty on the desktop until the player sets one.
  std::string server() const;
  // Keeps a new address (empty: offline); returns what is wrong with one that does not read.
  Said SetServer(const std::string& text);
  // Online needs a data directory of its own to keep the device's secret and the outbox in:
  // without one (scripts and tests without --data-dir) or with another game writing it, the
  // online screens' buttons are hidden and nothing is sent.
  bool available() const;
  bool enabled() const { return available() && !server().empty(); }

  const std::optional<Account>& account() const { return account_; }
  // Keeps `account` as this device's (a link to another device's account, a new name); returns
  // an error text.
  std::string SetAccount(const Account& account);
  // The last thing to tell the player ("sent", "the server could not be reached").
  const Said& status() const { return status_; }
  size_t queued() const { return outbox_.entries().size(); }
  size_t inFlight() const { return inFlight_; }
  // Nothing under way and nothing due to be sent now.
  bool idle() const;
  const Outbox& outbox() const { return outbox_; }
  // The frames the fade of the level under way took from its start (-1 before its end).
  long fadeFrames() const { return fadeFrames_; }

  // One request; `auth` sends the account (made first when there is none).
  void Call(const std::string& method, const std::string& path, const nlohmann::json& body,
            bool auth, AnswerCallback done);
  // Into the outbox (sent as soon as the server answers, kept until it has).
  void Queue(const std::string& kind, const std::string& method, const std::string& path,
             const nlohmann::json& body, const std::string& tag);
  // Sends this device's progress and takes the merge back; `done` gets what went wrong, or
  // nothing.
  void Sync(std::function<void(const Said&)> done = {});

  // The player's published levels as the hub knows them, by their number on this device.
  std::optional<PublishedLevel> Published(int playerLevel) const;
  void SetPublished(int playerLevel, const PublishedLevel& info);

  // Hub levels played here, kept to be played offline: summaries with their "code".
  const nlohmann::json& kept() const { return kept_; }
  void Keep(const nlohmann::json& level);

  // What an answered outbox entry says to whoever sent it (the pages show it).
  std::vector<std::function<void(const OutboxEntry&, const Answer&)>> onOutboxAnswer;

  // The real clock in ms since 1970; a test may set it.
  std::function<int64_t()> clock;

  void Step(engine::FramePhase phase) override;

 private:
  void EnsureAccount(std::function<void(bool)> then);
  void Send(const std::string& method, const std::string& path, const std::string& body, bool auth,
            AnswerCallback done);
  void Pump();
  void WatchResults();
  void OnResult(bool cleared);
  void Seen(const Answer& answer);
  void SaveOutbox();
  int64_t Now() const;

  engine::Scene& scene_;
  OnlineFiles files_;
  std::optional<Account> account_;
  std::vector<std::function<void(bool)>> waitingForAccount_;
  bool makingAccount_ = false;
  Outbox outbox_;
  bool sendingOutbox_ = false;
  bool syncWanted_ = false;
  bool syncing_ = false;
  int64_t syncDue_ = 0;
  int syncTries_ = 0;
  size_t inFlight_ = 0;
  Said status_;
  nlohmann::json published_ = nlohmann::json::object();
  nlohmann::json kept_ = nlohmann::json::array();
  // The level being played: the frame its touch came on and the frames its fade took.
  bool touch_ = false;
  long touchFrame_ = 0;
  long fadeFrames_ = -1;
  bool resultsWatched_ = false;
  bool answered_ = false;  // the server has answered in this run
};

}  // namespace game::online
