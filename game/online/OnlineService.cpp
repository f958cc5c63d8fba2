/*
 * Runs the game's traffic with the online server from one step at the end of each frame, which
 * first watches the level being played and then sends what is due. Requests pass from Call through
 * EnsureAccount, when they need the account, to Send, whose reply becomes an Answer, goes through
 * Seen and then reaches the caller. Results enter the outbox by Queue and leave it when Pump has
 * an answer; progress goes by Sync. The flags sendingOutbox_, syncing_ and makingAccount_ keep
 * each of these to one request at a time from Pump, and syncWanted_ with syncDue_ says when the
 * next merge may start.
 */
#include "game/online/OnlineService.h"

#include <cctype>
#include <chrono>

#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/platform/HttpClient.h"
#include "engine/storage/Storage.h"
#include "engine/ui/Image.h"
#include "game/levels/CalendarDate.h"
#include "game/online/ProgressSync.h"
#include "game/online/ServerStroke.h"
#include "game/play/PlayEvents.h"
#include "game/play/PlayState.h"
#include "game/play/Player.h"
#include "game/ui/UIManager.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace game::online {

namespace {

#ifdef __EMSCRIPTEN__
// clang-format off
EM_JS(char*, flightline_page_origin, (), {
  var origin = (typeof location !== "undefined" && location.origin) ? location.origin : "";
  return stringToNewUTF8(origin);
});
// clang-format on
#endif

std::string PageOrigin() {
#ifdef __EMSCRIPTEN__
  char* text = flightline_page_origin();
  std::string origin = text ? text : "";
  // stringToNewUTF8 allocates the text on the heap, so it is freed here once it has been copied.
  free(text);
  // An origin that doesn't start with "http", such as the "null" of a page without a real one,
  // counts as no server.
  return origin.rfind("http", 0) == 0 ? origin : std::string();
#else
  return {};
#endif
}

// Turns a raw reply into the one form the callbacks read. Without a reply the code is "offline"; a
// refusal takes the server's own "error" and "message" where they are strings, and otherwise falls
// back on the status, so a 502 with an HTML body gets the code "status_502".
Answer AnswerOf(const engine::HttpReply& reply) {
  Answer a;
  a.status = reply.status;
  if (!reply.answered()) {
    a.code = "offline";
    a.message = Said(Tr("the server could not be reached ({0})"), {reply.error});
    return a;
  }
  a.body = nlohmann::json::parse(reply.body, nullptr, false);
  // A body that isn't JSON becomes null, so the is_object tests here and in the callbacks simply
  // fail on it.
  if (a.body.is_discarded()) a.body = nullptr;
  if (!a.ok()) {
    if (a.body.is_object() && a.body.contains("error") && a.body["error"].is_string()) {
      a.code = a.body["error"].get<std::string>();
    } else {
      a.code = "status_" + std::to_string(reply.status);
    }
    bool hasMessage =
        a.body.is_object() && a.body.contains("message") && a.body["message"].is_string();
    a.message = hasMessage ? Said(a.body["message"].get<std::string>())
                           : Said(Tr("the server answered {0}"), {std::to_string(reply.status)});
  }
  return a;
}

bool IsAddressCharacter(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == ':' ||
         c == '[' || c == ']';
}

}  // namespace

std::optional<std::string> ReadServerAddress(const std::string& text, Said& error) {
  std::string s = text;
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
  size_t start = s.find_first_not_of(" \t\r\n");
  s = start == std::string::npos ? std::string() : s.substr(start);
  while (!s.empty() && s.back() == '/') s.pop_back();
  size_t scheme = s.find("://");
  std::string name = scheme == std::string::npos ? "" : s.substr(0, scheme);
  if (name != "http" && name != "https") {
    error = Tr("a server address starts with http:// or https://");
    return std::nullopt;
  }
  std::string host = s.substr(scheme + 3);
  if (host.empty() || host.size() > 253) {
    error = Tr("the server address names no host");
    return std::nullopt;
  }
  // Refusing '/', '?' and '@' is what keeps paths, queries and credentials out; Send can then
  // append a path that starts with a slash.
  for (char c : host) {
    if (!IsAddressCharacter(c)) {
      error = Said(Tr("the server address may hold only a host and a port, not '{0}'"),
                   {std::string(1, c)});
      return std::nullopt;
    }
  }
  return name + "://" + host;
}

std::optional<std::string> ReadServerAddress(const std::string& text, std::string& error) {
  Said said;
  std::optional<std::string> address = ReadServerAddress(text, said);
  if (!address) error = said.English();
  return address;
}

// Restores what earlier runs stored. The clock is set before anything else could ask for the time,
// and a document that is missing or unreadable leaves its member at the empty default, so the
// service starts either way.
OnlineService::OnlineService(engine::Scene& scene)
    : scene_(scene), files_(scene.System<engine::Storage>().directory()) {
  scene.AddStep(engine::FramePhase::EndOfFrame, this);
  clock = [] {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
  };
  std::string problem;
  if (auto a = files_.Load("account", &problem)) {
    // The id and the secret are only of use together, so a stored account lacking either is
    // ignored and a new one is made when first needed.
    if (a->contains("id") && (*a)["id"].is_string() && a->contains("secret") &&
        (*a)["secret"].is_string()) {
      account_ = Account{(*a)["id"].get<std::string>(), (*a)["secret"].get<std::string>(),
                         a->value("name", std::string())};
    }
  }
  if (!problem.empty()) engine::log::Warning("online: {}", problem);
  problem.clear();
  if (auto o = files_.Load("outbox", &problem)) {
    std::vector<std::string> problems;
    outbox_.Read(*o, &problems);
    for (const std::string& p : problems) engine::log::Warning("online: {}", p);
  }
  if (!problem.empty()) engine::log::Warning("online: {}", problem);
  if (auto p = files_.Load("published")) published_ = *p;
  if (auto k = files_.Load("kept"); k && k->contains("levels") && (*k)["levels"].is_array()) {
    kept_ = (*k)["levels"];
  }
  // Makes the first Pump with a server set merge the progress, without waiting for a result.
  syncWanted_ = true;
}

int64_t OnlineService::Now() const { return clock(); }

bool OnlineService::available() const {
  const engine::Storage& storage = scene_.System<engine::Storage>();
  return !storage.directory().empty() && storage.readOnly().empty();
}

std::string OnlineService::server() const {
  engine::Settings& settings = scene_.System<engine::Storage>().settings();
  // The presence of the key decides, not its content: an empty stored address means offline and
  // still wins over the page's origin.
  if (settings.HasKey(kServerKey)) return settings.GetString(kServerKey);
  return PageOrigin();
}

// The stored address changes only when the new text reads; on an error the old server stays in
// use.
Said OnlineService::SetServer(const std::string& text) {
  engine::Settings& settings = scene_.System<engine::Storage>().settings();
  if (text.empty()) {
    settings.SetString(kServerKey, "");
    status_ = Tr("offline");
    return {};
  }
  Said error;
  std::optional<std::string> address = ReadServerAddress(text, error);
  if (!address) return error;
  settings.SetString(kServerKey, *address);
  status_ = Said(Tr("server set to {0}"), {*address});
  syncWanted_ = true;
  // The waits so far were earned by the old address, so both the merge and the outbox entries
  // become due at once.
  syncDue_ = 0;
  outbox_.AllDue(Now());
  return {};
}

void OnlineService::Send(const std::string& method, const std::string& path,
                         const std::string& body, bool auth, AnswerCallback done) {
  engine::HttpRequest request;
  request.method = method;
  request.url = server() + path;
  if (method != "GET") request.headers.push_back({"Content-Type", "application/json"});
  // The account is read when the request leaves, not when it was asked for, so one made in between
  // is used.
  if (auth && account_) {
    request.headers.push_back({"Authorization", "Bearer " + account_->id + "." + account_->secret});
  }
  request.body = body;
  ++inFlight_;
  scene_.System<engine::HttpClient>().Send(
      std::move(request), [this, done = std::move(done)](const engine::HttpReply& reply) {
        --inFlight_;
        Answer a = AnswerOf(reply);
        if (a.status == 429 || a.status == 503) {
          if (reply.retryAfterSeconds > 0) {
            a.message = Said(Tr("{0} (try again in {1} s)"),
                             {a.message, std::to_string(reply.retryAfterSeconds)});
          }
        }
        // Seen must run before the callback. It may make all outbox entries due, and Pump's
        // callback then gives the entry that just failed its new wait; the other way round that
        // wait would be lost. EnsureAccount also relies on status_ being set by now.
        Seen(a);
        if (done) done(a);
      });
}

// Keeps status_ and the outbox in step with whether the server can be reached; a refusal or a 500
// counts as reached too. Being offline is recognised by the English start of status_, so that text
// must stay the same as the one AnswerOf writes.
void OnlineService::Seen(const Answer& a) {
  if (a.status == 0) {
    status_ = a.message;
    return;
  }
  // The server answers (again, or for the first time in this run): what waited goes now.
  if (!answered_ || status_.English().rfind("the server could not be reached", 0) == 0) {
    if (answered_) status_ = Tr("online");
    answered_ = true;
    outbox_.AllDue(Now());
  }
}

// Runs `then` at once when there is an account. Otherwise it waits in a list while a single
// request makes one, so several calls in the same frame don't create several accounts. Each
// waiting callback hears true or false exactly once.
void OnlineService::EnsureAccount(std::function<void(bool)> then) {
  if (account_) return then(true);
  waitingForAccount_.push_back(std::move(then));
  if (makingAccount_) return;
  makingAccount_ = true;
  // Sent without the account, since there is none yet.
  Send("POST", "/v1/accounts", "{}", false, [this](const Answer& a) {
    makingAccount_ = false;
    bool made = a.ok() && a.body.is_object() && a.body.contains("id") && a.body["id"].is_string() &&
                a.body.contains("secret") && a.body["secret"].is_string();
    if (made) {
      SetAccount(Account{a.body["id"].get<std::string>(), a.body["secret"].get<std::string>(),
                         a.body.value("name", std::string())});
      status_ = Said(Tr("signed in as {0}"), {account_->name});
    } else if (a.status != 0) {
      // For status 0 nothing is set here, because Seen has already put the reason into status_.
      status_ = Said(Tr("no account could be made: {0}"), {a.message});
    }
    std::vector<std::function<void(bool)>> waiting;
    // The list is emptied before the callbacks run: one of them may call EnsureAccount again and
    // append to waitingForAccount_, which would upset a loop over it.
    waiting.swap(waitingForAccount_);
    for (auto& w : waiting) w(made);
  });
}

std::string OnlineService::SetAccount(const Account& account) {
  // The account is in use from here even if saving fails; in that case it lasts only for this run,
  // and the caller gets the error.
  account_ = account;
  nlohmann::json stored = {{"id", account.id}, {"secret", account.secret}, {"name", account.name}};
  std::string error = files_.Save("account", stored);
  if (!error.empty()) engine::log::Error("online: the account could not be kept: {}", error);
  return error;
}

// Without a server `done` runs before Call returns, so callers must set their own flags first, as
// Sync and Pump do. With one, the answer comes from the HTTP client's callback.
void OnlineService::Call(const std::string& method, const std::string& path,
                         const nlohmann::json& body, bool auth, AnswerCallback done) {
  if (!enabled()) {
    Answer a;
    a.code = "offline";
    a.message = Tr("no server is set (settings, ONLINE)");
    if (done) done(a);
    return;
  }
  // A null body is sent as nothing for GET and as an empty object for other methods.
  std::string text = !body.is_null() ? body.dump() : method == "GET" ? std::string() : "{}";
  if (!auth) return Send(method, path, text, false, std::move(done));
  // Everything is captured by value, because the account may arrive long after the caller's
  // arguments are gone.
  EnsureAccount([this, method, path, text, done = std::move(done)](bool made) mutable {
    if (!made) {
      Answer a;
      // Status stays 0 and the code is "offline" whatever kept the account from being made, so
      // Pump keeps the outbox entry for another try.
      a.code = "offline";
      a.message = status_.empty() ? Said(Tr("no account")) : status_;
      if (done) done(a);
      return;
    }
    Send(method, path, text, true, std::move(done));
  });
}

void OnlineService::Queue(const std::string& kind, const std::string& method,
                          const std::string& path, const nlohmann::json& body,
                          const std::string& tag) {
  OutboxEntry e;
  e.kind = kind;
  e.method = method;
  e.path = path;
  e.body = body.dump();
  e.tag = tag;
  outbox_.Add(std::move(e), Now());
  // Stored before any attempt to send, so the entry survives the game being closed; Pump picks it
  // up later.
  SaveOutbox();
}

void OnlineService::SaveOutbox() {
  if (std::string error = files_.Save("outbox", outbox_.ToJson()); !error.empty()) {
    engine::log::Error("online: the outbox could not be kept: {}", error);
  }
}

void OnlineService::Sync(std::function<void(const Said&)> done) {
  // Set before Call, whose callback may run at once and clear it; set afterwards, it would stay
  // true and block all later merges from Pump.
  syncing_ = true;
  Call("POST", "/v1/progress", LocalProgress(scene_), true, [this, done](const Answer& a) {
    syncing_ = false;
    Said error;
    if (a.ok()) {
      MergeOutcome merged = MergeProgress(scene_, a.body);
      // A merge that reports an error still counts as a successful exchange: it is logged and
      // handed to `done`, but not tried again.
      error = merged.error;
      syncTries_ = 0;
      syncWanted_ = false;
      if (merged.levelsGained + merged.bestsRaised + merged.levelsAdded > 0) {
        status_ = Tr("progress merged from your other devices");
      }
    } else {
      error = a.message;
      // syncWanted_ is left alone, so Pump tries again when the wait is over: 2 s after the first
      // failure, 4 s after the second.
      syncDue_ = Now() + RetryDelayMs(++syncTries_);
    }
    if (!error.empty()) engine::log::Warning("online: progress not merged: {}", error.English());
    if (done) done(error);
  });
}

std::optional<PublishedLevel> OnlineService::Published(int playerLevel) const {
  std::string key = std::to_string(playerLevel);
  // Gives nothing for a level without a record as well as for a stored record that isn't an
  // object.
  if (!published_.contains(key) || !published_[key].is_object()) return std::nullopt;
  const nlohmann::json& j = published_[key];
  PublishedLevel p;
  p.hubId = j.value("id", std::string());
  p.plays = j.value("plays", 0);
  p.clears = j.value("clears", 0);
  p.refusal = j.value("refusal", std::string());
  p.refusalCode = j.value("refusalCode", std::string());
  return p;
}

void OnlineService::SetPublished(int playerLevel, const PublishedLevel& info) {
  // Replaces the whole record, so a caller changing one field has to start from what Published
  // returns.
  published_[std::to_string(playerLevel)] = {{"id", info.hubId},
                                             {"plays", info.plays},
                                             {"clears", info.clears},
                                             {"refusal", info.refusal},
                                             {"refusalCode", info.refusalCode}};
  if (std::string error = files_.Save("published", published_); !error.empty()) {
    engine::log::Error("online: published levels not kept: {}", error);
  }
}

void OnlineService::Keep(const nlohmann::json& level) {
  // A level without an id can't be matched, and one without its code can't be played offline.
  if (!level.is_object() || !level.contains("id") || !level.contains("code")) return;
  for (nlohmann::json& k : kept_) {
    // An id occurs once in the list: a level met again replaces its older copy in the same place.
    if (k.value("id", std::string()) == level["id"]) {
      k = level;
      files_.Save("kept", {{"levels", kept_}});
      return;
    }
  }
  kept_.push_back(level);
  if (std::string error = files_.Save("kept", {{"levels", kept_}}); !error.empty()) {
    engine::log::Error("online: a played level could not be kept for offline: {}", error);
  }
}

// Mirrors the conditions in Pump, and the two must change together. Entries still waiting out a
// delay don't count, and without a server the service is idle even with a full outbox.
bool OnlineService::idle() const {
  if (inFlight_ > 0 || makingAccount_ || sendingOutbox_ || syncing_) return false;
  if (!enabled()) return true;
  int64_t now = Now();
  return !outbox_.Due(now) && !(syncWanted_ && now >= syncDue_);
}

void OnlineService::Pump() {
  if (!enabled()) return;
  int64_t now = Now();
  if (!sendingOutbox_) {
    if (const OutboxEntry* due = outbox_.Due(now)) {
      sendingOutbox_ = true;
      // Copied, since `due` points into the outbox's vector, which can grow or shrink before the
      // answer arrives.
      OutboxEntry e = *due;
      nlohmann::json body = nlohmann::json::parse(e.body, nullptr, false);
      Call(e.method, e.path, body, true, [this, e](const Answer& a) {
        sendingOutbox_ = false;
        // An answer of 401 says something about the account and not about the entry, so the entry
        // is kept, as after a 503. A refusal such as 422 falls to the other branch and removes it,
        // since sending the same body again would not help.
        if (a.retry() || a.code == "offline" || a.status == 401) {
          outbox_.Failed(e.id, Now());
        } else {
          if (!a.ok())
            engine::log::Warning("online: the server refused a {}: {}", e.kind,
                                 a.message.English());
          outbox_.Remove(e.id);  // answered: done, or refused for good (its reason is shown)
          syncWanted_ = true;
        }
        // Stores either outcome, so a restart neither repeats an answered entry nor forgets the
        // tries and the wait of a failed one.
        SaveOutbox();
        // Iterates over a copy, so a listener may add or remove listeners while it is called.
        auto listeners = onOutboxAnswer;
        for (auto& l : listeners) l(e, a);
      });
    }
  }
  // Outbox entries go first: while one is under way, even one started just above, no merge begins.
  if (syncWanted_ && !syncing_ && now >= syncDue_ && !sendingOutbox_) Sync();
}

void OnlineService::OnResult(bool cleared) {
  // Lost levels count too, since the progress sent includes the number of tries.
  syncWanted_ = true;
  PlayState* gm = PlayState::instance(scene_);
  // Only a clear played by hand in a single level is sent for checking; a watched replay earns
  // nothing.
  if (!cleared || !gm || !gm->singleLevel || gm->watching() || !gm->player) return;
  const Stroke* stroke = gm->player->tape.stroke();
  // A negative fadeFrames_ means the fade's length was never measured, and the stroke can't be
  // described to the server without it.
  if (!stroke || fadeFrames_ < 0) return;
  // The share of the budget left, with 0 in place of a division by zero for a level without a
  // budget.
  float left = gm->startTimeAmount > 0 ? gm->timeAmount / gm->startTimeAmount : 0.0f;
  nlohmann::json body = {{"stroke", ServerStroke(*stroke, fadeFrames_)},
                         {"best", BudgetThousandths(left)}};
  const std::string& title = gm->singleLevel->title;
  // The title tells which route the result takes. After the six characters of "daily " the rest
  // has to parse as a date, so a level that merely has such a name isn't sent.
  if (title.rfind("daily ", 0) == 0 && ParseDate(title.substr(6))) {
    std::string date = title.substr(6);
    Queue("daily", "POST", "/v1/daily/" + date + "/results", body, date);
  } else if (title.rfind("online ", 0) == 0 && title.size() >= 13) {
    // The id is the six characters after "online " (seven long), hence the minimum of 13: "online
    // abc123" gives "abc123".
    std::string id = title.substr(7, 6);
    Queue("clear", "POST", "/v1/levels/" + id + "/clear", body, id);
  }
}

void OnlineService::WatchResults() {
  if (!resultsWatched_) {
    resultsWatched_ = true;
    // Connected once, on the first step. Whether a server is set is asked at each result, so an
    // address entered during play counts from the next one.
    PlayEvents::Of(scene_).onResult.Connect([this](bool cleared) {
      if (enabled()) OnResult(cleared);
    });
  }
  // The stroke's wait counts from the end of the level's fade, as the server plays it.
  PlayState* gm = PlayState::instance(scene_);
  UIManager* ui = UIManager::instance(scene_);
  if (!gm || !ui) return;
  long frame = scene_.time().frameCount;
  // Touch going from off to on marks a new level start; -1 discards the previous level's
  // measurement.
  if (gm->isEnableTouch && !touch_) {
    touchFrame_ = frame;
    fadeFrames_ = -1;
  }
  touch_ = gm->isEnableTouch;
  bool fading = ui->img_fade && ui->img_fade->object().activeInTree();
  // Taken once per start, on the first frame with touch on and the fade gone: touch at frame 100
  // and no fade at 130 gives 30, and no fade at all gives 0.
  if (touch_ && fadeFrames_ < 0 && !fading) fadeFrames_ = frame - touchFrame_;
}

void OnlineService::Step(engine::FramePhase) {
  WatchResults();
  Pump();
}

}  // namespace game::online
