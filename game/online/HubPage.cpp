/*
 * Shows the hub's level lists and the daily board, and starts the level the player picks. Show
 * sets the list and goes to the first page, Load fills it from the kept levels or from the hub,
 * and Fill or FillBoard draws the current page. Answers arrive later in callbacks, which test a
 * Handle to the page; those that fill a list or the board also compare their request number with
 * request_, so a late answer cannot overwrite a newer list. PlayLevel fetches a level, or falls
 * back to the kept copy, and hands it to Start, whose onLeave brings the player back to the same
 * list.
 */
#include "game/online/HubPage.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

#include "engine/core/PerScene.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/flow/GameManager.h"
#include "game/lang/Language.h"
#include "game/levels/CalendarDate.h"
#include "game/levels/LevelCode.h"
#include "game/online/KeyPad.h"
#include "game/online/OnlineService.h"
#include "game/play/PlayEvents.h"
#include "game/play/PlayState.h"
#include "game/ui/ScreenSprites.h"
#include "game/ui/UIManager.h"

namespace game::online {

HubPage* HubPage::instance(const engine::Scene& scene) {
  return engine::PerScene<HubPage>::Get(&scene);
}

namespace {

// The hub's short ids: 6 of these characters, read case-blind.
bool ReadHubId(std::string& id) {
  constexpr std::string_view kAlphabet = "23456789ABCDEFGHJKMNPQRSTUVWXYZ";
  std::string out;
  for (char c : id) {
    if (c == ' ' || c == '-') continue;
    // The cast keeps toupper defined for bytes above 127, which are negative where char is signed.
    char u = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (kAlphabet.find(u) == std::string_view::npos) return false;
    out.push_back(u);
  }
  if (out.size() != 6) return false;
  id = out;
  return true;
}

// `text` as one value of a URL's query: unreserved characters as they are, the rest as %XX.
std::string QueryText(const std::string& text) {
  std::string out;
  // Bytes are taken as unsigned so that isalnum is defined for each value and the hexadecimal form
  // has two digits: "a b" becomes "a%20b".
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      out.push_back(static_cast<char>(c));
    } else {
      out += fmt::format("%{:02X}", c);
    }
  }
  return out;
}

// Checks the shape before reading, so a missing key or a value of another type in the hub's answer
// gives a fallback instead of an exception. Num does the same for integers.
std::string Str(const nlohmann::json& j, const char* key) {
  return j.is_object() && j.contains(key) && j[key].is_string() ? j[key].get<std::string>() : "";
}

int Num(const nlohmann::json& j, const char* key) {
  return j.is_object() && j.contains(key) && j[key].is_number_integer() ? j[key].get<int>() : 0;
}

std::string AuthorOf(const nlohmann::json& level) {
  return level.is_object() && level.contains("author") ? Str(level["author"], "name") : "";
}

// Does nothing when the page or its UIManager is gone. The action runs later, so it tests its own
// handle again.
void PageFade(const engine::Handle<HubPage>& page, std::function<void()> action) {
  if (UIManager* ui = page ? UIManager::instance(page->scene()) : nullptr) {
    ui->GuardedFade(std::move(action));
  }
}

}  // namespace

OnlineService& HubPage::online() { return scene().System<OnlineService>(); }

void HubPage::OnCreate() {
  engine::PerScene<HubPage>::Set(scene(), this);
  engine::SceneObject* self = &object();
  txt_title.Reset(self->FindAt<engine::Text>("txt_title"));
  txt_message.Reset(self->FindAt<engine::Text>("txt_message"));
  txt_board.Reset(self->FindAt<engine::Text>("txt_board"));
  if (engine::SceneObject* pad = self->FindChild("keypad")) keypad.Reset(pad->Find<KeyPad>());
  engine::Handle<HubPage> me(this);
  // Gets exactly kRows entries, even where the scene lacks a row object, because Fill indexes rows
  // by number and then tests the handles inside.
  rows.clear();
  for (int i = 0; i < kRows; ++i) {
    Row& row = rows.emplace_back();
    engine::SceneObject* r = self->FindChild("hubList/hub_" + std::to_string(i + 1));
    if (!r) continue;
    row.root.Reset(r);
    row.txt_name.Reset(r->FindAt<engine::Text>("txt_name"));
    row.txt_stats.Reset(r->FindAt<engine::Text>("txt_stats"));
    row.btn_play.Reset(r->FindAt<engine::Button>("btn_play"));
    row.btn_like.Reset(r->FindAt<engine::Button>("btn_like"));
    // Works out the level when the button is pressed, not when it is connected, since page and
    // list change underneath: row index 1 on page index 2 is level 2 * 6 + 1 = 13. A row past the
    // end of the list gives no id, and the press is ignored.
    auto idAt = [me, i]() -> std::string {
      if (!me) return {};
      size_t k = static_cast<size_t>(me->page_ * kRows + i);
      return k < me->levels_.size() ? Str(me->levels_[k], "id") : "";
    };
    if (row.btn_play) {
      row.btn_play->onClick.Connect([me, idAt] {
        if (std::string id = idAt(); !id.empty()) me->PlayLevel(id);
      });
    }
    if (row.btn_like) {
      row.btn_like->onClick.Connect([me, idAt, i] {
        if (std::string id = idAt(); !id.empty()) {
          // idAt has just shown that this entry exists and is an object, so indexing it again is
          // within range. The press asks for the opposite of the present state.
          size_t k = static_cast<size_t>(me->page_ * kRows + i);
          me->Like(id, !me->levels_[k].value("liked", false));
        }
      });
    }
  }
  auto connect = [self](const std::string& name, std::function<void()> action) {
    if (auto* b = self->FindAt<engine::Button>(name)) b->onClick.Connect(std::move(action));
  };
  for (const char* list : {"newest", "played", "cleared", "hardest", "kept", "daily"}) {
    // The name is copied into a string that the callback owns.
    connect(std::string("btn_") + list, [me, list = std::string(list)] {
      if (me) me->Show(list);
    });
  }
  connect("btn_prev", [me] {
    if (me) me->TurnPage(-1);
  });
  connect("btn_next", [me] {
    if (me) me->TurnPage(1);
  });
  connect("btn_id", [me] {
    if (!me || !me->keypad) return;
    me->keypad->Open(Tr("a level's short id (6 letters and digits)"), 6, [me](std::string id) {
      if (me) me->Open(id);
    });
  });
  connect("btn_back", [me] {
    PageFade(me, [me] {
      if (GameManager* gm = me ? GameManager::instance(me->scene()) : nullptr) gm->ShowStageMenu();
    });
  });
  // The stage list's way here.
  if (engine::SceneObject* ui = object().parent()) {
    // This button belongs to the stage canvas next to this page, hence the search from the parent.
    if (auto* b = ui->FindAt<engine::Button>("StageCanvas/btn_online")) {
      b->object().SetActive(online().available());
      b->onClick.Connect([me] {
        PageFade(me, [me] {
          if (me) me->Show("newest");
        });
      });
    }
  }
  online();  // from the start, so results made offline are sent once there is a server
  // After a daily clear, the day's board, once the result has been left for the menu.
  PlayEvents::Of(scene()).onResult.Connect([me](bool cleared) {
    PlayState* gm = me ? PlayState::instance(me->scene()) : nullptr;
    // Only a cleared single level that was played, not watched, counts, and only with a server
    // enabled. The search from position 0 makes rfind test just the start of the title.
    if (cleared && gm && gm->singleLevel && !gm->watching() && me->online().enabled() &&
        gm->singleLevel->title.rfind("daily ", 0) == 0) {
      // Only a note; OnFrame opens the board once the result screen has been left.
      me->boardAfterDaily_ = true;
    }
  });
}

// Waits for the moment to open the daily board. The flag survives only while the menu is at result
// or startMenu; in any other state it is dropped, so the board does not pop up later out of place.
void HubPage::OnFrame() {
  if (!boardAfterDaily_) return;
  UIManager* ui = UIManager::instance(scene());
  if (!ui || ui->currentMenuState == eMenuState::result) return;
  // Retried or left elsewhere: no board this time.
  if (ui->currentMenuState != eMenuState::startMenu) {
    boardAfterDaily_ = false;
    return;
  }
  // At the start menu the flag is kept while a fade is running or clicks are locked, so the page
  // does not change in the middle of a transition.
  bool fading = ui->img_fade && ui->img_fade->object().activeInTree();
  if (fading || ui->isLockClick) return;
  // Cleared before Show, so the board opens once per clear.
  boardAfterDaily_ = false;
  Show("daily");
}

void HubPage::Say(const Said& said, bool fault) {
  message_ = said.English();
  if (!txt_message) return;
  said.ShowOn(scene().System<Language>(), *txt_message);
  txt_message->SetColor(fault ? palette::kRed : palette::kText);
}

// Sets the list and the page before Load, which reads both. The keypad is closed so that an id
// typed for the earlier list cannot be confirmed on this one.
void HubPage::Show(const std::string& list) {
  list_ = list;
  page_ = 0;
  if (keypad) keypad->Close();
  if (UIManager* ui = UIManager::instance(scene())) ui->ChangeMenu(eMenuState::online);
  if (GameManager* gm = GameManager::instance(scene()); gm && gm->vfx_mainMenu) {
    gm->vfx_mainMenu->SetActive(false);
  }
  Load();
}

void HubPage::Load() {
  // Raised for the kept list too, though it asks nothing of the hub: an answer still on its way
  // for the list shown before is then out of date and is dropped.
  int request = ++request_;
  engine::Handle<HubPage> me(this);
  if (list_ == "kept") {
    levels_ = online().kept();
    Say(levels_.empty() ? Tr("no hub level played on this device yet")
                        : Tr("played here: these play offline too"));
    return Fill();
  }
  if (list_ == "daily") {
    CalendarDate date = Today();
    // The game's own daily date goes before the calendar's, so the board asked for belongs to the
    // level it offers.
    if (PlayState* gm = PlayState::instance(scene())) date = gm->DailyDate();
    std::string day = FormatDate(date);
    Say(Said(Tr("the board of {0} ..."), {day}));
    // Emptied and drawn before the call, so the board of an earlier visit does not stand under the
    // new date while the answer is awaited.
    board_ = nullptr;
    FillBoard();
    online().Call("GET", "/v1/daily/" + day + "/board", nullptr, true,
                  [me, request, day](const Answer& a) {
                    if (!me || request != me->request_) return;
                    if (!a.ok()) return me->Say(a.message, true);
                    me->board_ = a.body;
                    me->Say(Said(Tr("the board of {0}"), {day}));
                    me->FillBoard();
                  });
    return;
  }
  // The old rows and cursor go before the request. FetchMore appends to levels_ and sends next_,
  // so leftovers would mix two lists or continue the wrong one.
  levels_ = nlohmann::json::array();
  next_.clear();
  Fill();
  Say(Tr("asking the hub ..."));
  FetchMore(request);
}

// Adds up to kRows * 4 = 24 levels, four pages, to the end of levels_. It takes the caller's
// request number and does not raise it, because a further part belongs to the same list. The first
// call of a list has no cursor and so starts at the top.
void HubPage::FetchMore(int request) {
  engine::Handle<HubPage> me(this);
  std::string path = "/v1/levels?sort=" + list_ + "&limit=" + std::to_string(kRows * 4);
  if (!next_.empty()) path += "&cursor=" + QueryText(next_);
  online().Call("GET", path, nullptr, false, [me, request](const Answer& a) {
    if (!me || request != me->request_) return;
    // A failure returns before levels_ and next_ are touched, so what was already loaded stays and
    // the same part can be asked for again.
    if (!a.ok())
      return me->Say(Said(Tr("{0}; KEPT plays the levels played here"), {a.message}), true);
    // An answer without a text cursor ends the list, and ShowPageArrows then offers only loaded
    // pages.
    me->next_ = a.body.is_object() && a.body.contains("next") && a.body["next"].is_string()
                    ? a.body["next"].get<std::string>()
                    : "";
    if (a.body.is_object() && a.body.contains("levels") && a.body["levels"].is_array()) {
      // A level that moved past the cursor while counts changed shows once.
      for (const nlohmann::json& l : a.body["levels"]) {
        bool known = std::any_of(me->levels_.begin(), me->levels_.end(),
                                 [&](const auto& k) { return Str(k, "id") == Str(l, "id"); });
        if (!known) me->levels_.push_back(l);
      }
    }
    me->Say(me->levels_.empty() ? Tr("no level published yet")
                                : Tr("PLAY a level, LIKE the ones you enjoy"));
    me->Fill();
  });
}

void HubPage::Fill() {
  bool board = list_ == "daily";
  if (txt_board) txt_board->object().SetActive(board);
  Language& lang = scene().System<Language>();
  if (txt_title) {
    lang.Show(*txt_title, board             ? Tr("DAILY BOARD")
                          : list_ == "kept" ? Tr("KEPT LEVELS")
                                            : Tr("ONLINE"));
  }
  // Rounds up, with at least one page: 13 levels give (13 + 5) / 6 = 3. The clamp matters after
  // TurnPage, which moves page_ without checking the range.
  int pages = std::max(1, (static_cast<int>(levels_.size()) + kRows - 1) / kRows);
  page_ = std::clamp(page_, 0, pages - 1);
  for (int i = 0; i < kRows; ++i) {
    Row& row = rows[static_cast<size_t>(i)];
    size_t k = static_cast<size_t>(page_ * kRows + i);
    // Rows beyond the last level are hidden, so on a list of 13 the third page shows a single row.
    bool used = !board && k < levels_.size();
    if (row.root) row.root->SetActive(used);
    if (!used) continue;
    const nlohmann::json& l = levels_[k];
    int plays = Num(l, "plays"), clears = Num(l, "clears");
    if (row.txt_name) lang.Show(*row.txt_name, Tr("{0}  by {1}"), {Str(l, "name"), AuthorOf(l)});
    if (row.txt_stats) {
      // xgettext:no-c-format
      Said rate = plays > 0 ? Said(Tr("{0}% cleared"), {std::to_string(clears * 100 / plays)})
                            : Said(Tr("new"));
      int likes = Num(l, "likes");
      Said stats(
          // TRANSLATORS: a hub level's short id, its plays, its clear rate and its likes.
          Tr("{0}  {1}, {2}  {3}"),
          {Str(l, "id"), Said(TrN("{0} play", "{0} plays", plays), {std::to_string(plays)}), rate,
           Said(TrN("{0} like", "{0} likes", likes), {std::to_string(likes)})});
      stats.ShowOn(lang, *row.txt_stats);
    }
    if (row.btn_like) {
      // The kept list is this device's own, so its rows offer no like button.
      row.btn_like->object().SetActive(list_ != "kept");
      if (auto* caption = row.btn_like->object().FindAt<engine::Text>("Text")) {
        lang.Show(*caption, l.value("liked", false) ? Tr("LIKED") : Tr("LIKE"));
      }
    }
  }
  ShowPageArrows(pages);
}

void HubPage::ShowPageArrows(int pages) {
  // The daily and kept lists are excluded by name because Load leaves next_ alone for them, so it
  // may still hold the cursor of the list shown before.
  bool more = list_ != "daily" && list_ != "kept" && !next_.empty();
  if (auto* prev = object().FindAt<engine::Button>("btn_prev")) prev->object().SetActive(page_ > 0);
  if (auto* next = object().FindAt<engine::Button>("btn_next")) {
    next->object().SetActive(page_ + 1 < pages || more);
  }
}

// Draws the daily board as one text in place of the level rows. It handles three states: nothing
// received yet, a board with the player's own place, and a board without it.
void HubPage::FillBoard() {
  for (Row& row : rows) {
    if (row.root) row.root->SetActive(false);
  }
  if (txt_board) txt_board->object().SetActive(true);
  Language& lang = scene().System<Language>();
  if (txt_title) lang.Show(*txt_title, Tr("DAILY BOARD"));
  if (!txt_board) return;
  // True until the answer has come, and after a failed call; the board is then blank with no
  // further page.
  if (!board_.is_object()) {
    ShowPageArrows(1);
    return txt_board->SetText("");
  }
  std::string lines;
  // One branch is a temporary, so the expression yields a copy, and the reference keeps that copy
  // alive to the end of the function. The same goes for mine below.
  const nlohmann::json& top = board_.contains("top") ? board_["top"] : nlohmann::json();
  int pages = std::max(
      1, (static_cast<int>(top.is_array() ? top.size() : 0) + kBoardRows - 1) / kBoardRows);
  // With 23 entries there are (23 + 9) / 10 = 3 pages, and page index 2 shows entries 20 to 22.
  page_ = std::clamp(page_, 0, pages - 1);
  for (size_t i = static_cast<size_t>(page_ * kBoardRows);
       top.is_array() && i < top.size() && i < static_cast<size_t>((page_ + 1) * kBoardRows); ++i) {
    const nlohmann::json& r = top[i];
    lines +=
        fmt::format("{:>3}.  {:<24} {:>3}%\n", Num(r, "rank"), Str(r, "name"), Num(r, "best") / 10);
  }
  ShowPageArrows(pages);
  const nlohmann::json& mine = board_.contains("me") ? board_["me"] : nlohmann::json();
  int players = Num(board_, "players");
  Said board;
  if (mine.is_object()) {
    // TRANSLATORS: {0} is the board's rows (rank, name, budget left), one a line.
    // xgettext:no-c-format
    board = Said(Tr("{0}\nyou: #{1} of {2}, {3}% left"),
                 {lines, std::to_string(Num(mine, "rank")), std::to_string(players),
                  std::to_string(Num(mine, "best") / 10)});
  } else {
    // TRANSLATORS: {0} is the board's rows (rank, name, budget left), one a line.
    board = Said(TrN("{0}\n{1} player; clear the daily level to join them",
                     "{0}\n{1} players; clear the daily level to join them", players),
                 {lines, std::to_string(players)});
  }
  board.ShowOn(lang, *txt_board);
}

void HubPage::TurnPage(int by) {
  page_ += by;
  // The board arrives whole, so turning its page only draws it again.
  if (list_ == "daily") return FillBoard();
  int loaded = (static_cast<int>(levels_.size()) + kRows - 1) / kRows;
  // With 24 levels loaded there are 4 pages, so page index 4 needs more from the hub if a cursor
  // is left. Otherwise Fill clamps the page to those that exist.
  if (page_ >= loaded && !next_.empty()) {
    Say(Tr("asking the hub for more ..."));
    return FetchMore(request_);  // the page shows once they have come
  }
  Fill();
}

void HubPage::Open(const std::string& typed) {
  std::string id = typed;
  // PlayLevel checks again, but from here the message can explain which characters are allowed. An
  // id already normalized passes the second check unchanged.
  if (!ReadHubId(id)) return Say(Tr("a short id is 6 letters and digits (no 0, O, 1, I, L)"), true);
  PlayLevel(id);
}

// With no server enabled, a kept copy starts at once. Otherwise the hub is asked first, and the
// kept copy is used only if that call fails, whatever the reason.
void HubPage::PlayLevel(const std::string& given) {
  std::string id = given;
  if (!ReadHubId(id)) return Say(Said(Tr("\"{0}\" is not a level's short id"), {given}), true);
  engine::Handle<HubPage> me(this);
  for (const nlohmann::json& k : online().kept()) {
    if (Str(k, "id") == id && !online().enabled()) {
      // The level is captured by value because the action runs after this loop has ended.
      return PageFade(me, [me, k] {
        if (me) me->Start(k);
      });
    }
  }
  Say(Said(Tr("fetching {0} ..."), {id}));
  online().Call("GET", "/v1/levels/" + id, nullptr, true, [me, id](const Answer& a) {
    if (!me) return;
    if (!a.ok()) {
      for (const nlohmann::json& k : me->online().kept()) {
        if (Str(k, "id") != id) continue;
        return PageFade(me, [me, k] {  // offline: the copy kept here
          if (me) me->Start(k);
        });
      }
      return me->Say(a.code == "not_found" ? Said(Tr("no level has the id {0}"), {id}) : a.message,
                     true);
    }
    me->online().Keep(a.body);
    // The play is queued rather than called directly, so starting the level does not wait for an
    // answer.
    me->online().Queue("play", "POST", "/v1/levels/" + id + "/play", nlohmann::json::object(), id);
    PageFade(me, [me, level = a.body] {
      if (me) me->Start(level);
    });
  });
}

void HubPage::Start(const nlohmann::json& level) {
  LevelLoad load = ReadLevelCode(Str(level, "code"));
  // Nothing has changed yet at this point, so a code that does not read leaves the player on the
  // page with the reason.
  if (!load.ok()) return Say(Said(Tr("the level does not read: {0}"), {load.error}), true);
  GameManager* gm = GameManager::instance(scene());
  if (!gm) return;
  SingleLevel single;
  single.level = std::move(*load.level);
  single.SetTitle(Tr("online {0} {1}"), {Str(level, "id"), Str(level, "name")});
  engine::Handle<HubPage> me(this);
  // Copied now because list_ may differ by the time the level is left. Show then reopens that list
  // from its first page.
  std::string list = list_;
  single.onLeave = [me, list] {
    if (me) me->Show(list);
  };
  gm->StartSingleLevel(std::move(single));
}

// Nothing changes on the page until the hub answers; the row and its counts are then drawn from
// that answer.
void HubPage::Like(const std::string& given, bool like) {
  std::string id = given;
  if (!ReadHubId(id)) return Say(Said(Tr("\"{0}\" is not a level's short id"), {given}), true);
  engine::Handle<HubPage> me(this);
  online().Call(like ? "PUT" : "DELETE", "/v1/levels/" + id + "/like", nullptr, true,
                [me, id](const Answer& a) {
                  if (!me) return;
                  if (!a.ok()) return me->Say(a.message, true);
                  for (nlohmann::json& l : me->levels_) {
                    // Found by id and not by position, since the list may have been turned,
                    // extended or replaced meanwhile. The whole summary is replaced, so the counts
                    // stay in step with the liked mark.
                    if (Str(l, "id") == id && a.body.is_object()) l = a.body;
                  }
                  me->Say(a.body.value("liked", false) ? Said(Tr("liked {0}"), {id})
                                                       : Said(Tr("like taken back")));
                  me->Fill();
                });
}

}  // namespace game::online
