/*
 * Copies what the online service and three pages hold into members of the console's state object.
 * The service is fetched from the scene on each call, while a page's instance may be null, and its
 * members then become null or an empty array. The JSON the hub page holds is read through one
 * helper that turns a missing member into null, so the keys of the state stay the same whatever
 * the page has loaded.
 */
#include "app/console/OnlineState.h"

#include "engine/core/Scene.h"
#include "game/editor/MyLevelsPage.h"
#include "game/online/AccountPage.h"
#include "game/online/HubPage.h"
#include "game/online/OnlineService.h"
#include "game/online/PublishColumn.h"

namespace app::console {

namespace {

// Checks contains first, since operator[] on a const object must not be given a missing key. The
// result is a copy in the order-keeping Json type.
Json OnlineField(const nlohmann::json& j, const char* key) {
  return j.is_object() && j.contains(key) ? Json(j[key]) : Json(nullptr);
}

}  // namespace

void AddOnlineState(engine::Scene& scene, Json& state) {
  game::online::OnlineService& online = scene.System<game::online::OnlineService>();
  game::online::AccountPage* account = game::online::AccountPage::instance(scene);
  const auto& a = online.account();
  // The account's id only: its secret never leaves the data folder.
  state["online"] = {{"available", online.available()},
                     {"server", online.server()},
                     {"account", a ? Json(a->id) : Json(nullptr)},
                     {"name", a ? Json(a->name) : Json(nullptr)},
                     {"queued", online.queued()},
                     {"inFlight", online.inFlight()},
                     {"status", online.status().English()},
                     {"linkCode", account ? Json(account->linkCode()) : Json(nullptr)},
                     {"message", account ? Json(account->message()) : Json(nullptr)}};
  game::online::HubPage* hub = game::online::HubPage::instance(scene);
  // Starts as an array so that no hub page prints [] rather than null; "hubList" is null only
  // without the page, which tells that case from an empty list.
  Json levels = Json::array();
  if (hub) {
    for (const nlohmann::json& l : hub->levels()) {
      levels.push_back(
          {{"id", OnlineField(l, "id")},
           {"name", OnlineField(l, "name")},
           {"author", l.contains("author") ? OnlineField(l["author"], "name") : nullptr},
           {"plays", OnlineField(l, "plays")},
           {"clears", OnlineField(l, "clears")},
           {"likes", OnlineField(l, "likes")},
           {"liked", l.value("liked", false)}});
    }
  }
  state["hub"] = std::move(levels);
  state["hubList"] = hub ? Json(hub->list()) : Json(nullptr);
  state["hubMessage"] = hub ? Json(hub->message()) : Json(nullptr);
  const nlohmann::json board = hub ? hub->board() : nlohmann::json();
  // value() throws on anything but an object, hence the check; a null `me` then gives a null rank
  // and best.
  const nlohmann::json me = board.is_object() ? board.value("me", nlohmann::json()) : nullptr;
  // "top" is the number of entries, not the entries: three give 3, an empty array 0, and no array
  // null.
  state["board"] = {{"players", OnlineField(board, "players")},
                    {"rank", OnlineField(me, "rank")},
                    {"best", OnlineField(me, "best")},
                    {"top", board.is_object() && board.contains("top") && board["top"].is_array()
                                ? Json(board["top"].size())
                                : Json(nullptr)}};
  Json mine = Json::array();
  game::online::PublishColumn* column = game::online::PublishColumn::instance(scene);
  game::MyLevelsPage* page = game::MyLevelsPage::instance(scene);
  if (column && page) {
    for (const game::PlayerLevel& l : page->levels()) {
      // A level without a published record and one with an empty refusal code both show "refused"
      // as null.
      std::optional<game::online::PublishedLevel> p = online.Published(l.id);
      mine.push_back({{"id", l.id},
                      {"line", column->Line(l.id)},
                      {"refused", p && !p->refusalCode.empty() ? Json(p->refusalCode) : nullptr}});
    }
  }
  state["myLevelsOnline"] = std::move(mine);
}

}  // namespace app::console
