/*
 * Sends the player's levels to the hub and keeps the page's rows in step with what came back.
 * Publish queues a level and its proof in the outbox, tagged with the level's id; the answer
 * handler set in OnCreate reads the id from that tag and stores a PublishedLevel in the
 * OnlineService. OnFrame reads that record and the outbox to fill the lines and offer the buttons,
 * and calls Refresh for new counts when the canvas comes into view. Lines and buttons go by row,
 * records by level id, and LevelAt leads from one to the other.
 */
#include "game/online/PublishColumn.h"

#include "engine/core/PerScene.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/editor/MyLevelsPage.h"
#include "game/lang/Language.h"
#include "game/levels/LevelCode.h"
#include "game/levels/ReplayLine.h"
#include "game/online/OnlineService.h"
#include "game/ui/ScreenSprites.h"

namespace game::online {

PublishColumn* PublishColumn::instance(const engine::Scene& scene) {
  return engine::PerScene<PublishColumn>::Get(&scene);
}

namespace {

// A published level's proof (a replay: frames to wait, the press, one move a frame) as the
// server plays it.
nlohmann::json ProofStroke(const std::string& replayText) {
  long wait = 0;
  bool pressed = false;
  nlohmann::json points = nlohmann::json::array();
  size_t start = 0;
  while (start < replayText.size()) {
    size_t end = replayText.find('\n', start);
    // A last line without a newline ends with the text; start then passes size() and the loop
    // stops.
    if (end == std::string::npos) end = replayText.size();
    std::string_view line =
        replay::Trim(replay::StripComment(std::string_view(replayText).substr(start, end - start)));
    start = end + 1;
    if (auto move = replay::ReadMove(line)) {
      points.push_back({move->x, move->y});
      continue;
    }
    std::string_view rest = line;
    std::string_view word = replay::TakeWord(rest);
    if (word == "press") pressed = true;
    // Only frames before the press add to the wait: "frames 30", "frames 12", "press", "frames 5"
    // gives 42. The copy gives atol the ending null that a string_view lacks.
    if (word == "frames" && !pressed) wait += std::atol(std::string(rest).c_str());
  }
  return {{"wait", wait}, {"points", points}};
}

}  // namespace

OnlineService& PublishColumn::online() const { return scene().System<OnlineService>(); }

void PublishColumn::OnCreate() {
  engine::PerScene<PublishColumn>::Set(scene(), this);
  engine::Handle<PublishColumn> me(this);
  for (int i = 0; i < MyLevelsPage::kRows; ++i) {
    engine::SceneObject* r = object().FindChild("list/row_" + std::to_string(i + 1));
    // An entry goes in even when the row or its text is missing, so index i in both lists stays
    // row i for OnFrame.
    lines_.emplace_back(r ? r->FindAt<engine::Text>("txt_online") : nullptr);
    engine::Button* b = r ? r->FindAt<engine::Button>("btn_online") : nullptr;
    buttons_.emplace_back(b);
    if (!b) continue;
    b->onClick.Connect([me, i] {
      if (!me) return;
      // The level is looked up at the click, since the same row stands for another level once the
      // page turns.
      if (const PlayerLevel* l = me->LevelAt(i)) me->Publish(l->id);
    });
  }
  online().onOutboxAnswer.push_back([me](const OutboxEntry& e, const Answer& a) {
    if (!me || e.kind != "publish") return;
    int id = std::atoi(e.tag.c_str());
    PublishedLevel p;
    if (a.ok()) {
      p.hubId = a.body.value("id", std::string());
      p.plays = a.body.value("plays", 0);
      p.clears = a.body.value("clears", 0);
    } else {
      p.refusal = a.message.English();
      p.refusalCode = a.code;
    }
    me->online().SetPublished(id, p);
    if (MyLevelsPage* page = MyLevelsPage::instance(me->scene())) {
      if (a.ok()) {
        page->Say(Tr("#{0} is online as {1}"), {std::to_string(id), p.hubId});
      } else {
        page->Say(Tr("#{0} was refused: {1}"),
                  {std::to_string(id), a.message.In(me->scene().System<Language>())}, true);
      }
    }
  });
}

const PlayerLevel* PublishColumn::LevelAt(int row) const {
  MyLevelsPage* page = MyLevelsPage::instance(scene());
  if (!page) return nullptr;
  // Row 3 of page 2 is level 2 * kRows + 3, all counted from 0; a row past the last level gives
  // null. The result points into the page's own list, so it must not be kept.
  size_t k = static_cast<size_t>(page->page() * MyLevelsPage::kRows + row);
  return k < page->levels().size() ? &page->levels()[k] : nullptr;
}

void PublishColumn::Publish(int id) {
  MyLevelsPage* page = MyLevelsPage::instance(scene());
  if (!page) return;
  const PlayerLevel* level = nullptr;
  for (const PlayerLevel& l : page->levels()) {
    if (l.id == id) level = &l;
  }
  if (!level) return;
  if (!level->published()) {
    return page->Say(Tr("publish it in the editor first: the hub takes only proven levels"), true);
  }
  if (!online().enabled()) {
    return page->Say(Tr("no server is set: settings, ONLINE, PASTE ADDRESS"), true);
  }
  std::string tag = std::to_string(id);
  if (online().outbox().Has("publish", tag)) return page->Say(Tr("already on its way"));
  nlohmann::json body = {{"code", MakeLevelCode(level->level)},
                         {"name", level->name},
                         {"proof", ProofStroke(level->proof)}};
  online().Queue("publish", "POST", "/v1/levels", body, tag);
  PublishedLevel none;
  // An empty record takes the place of an earlier refusal, whose reason belongs to the previous
  // try.
  online().SetPublished(id, none);
  page->Say(Tr("#{0} is being sent to the hub"), {std::to_string(id)});
}

std::string PublishColumn::Line(int id) const { return LineSaid(id).English(); }

Said PublishColumn::LineSaid(int id) const {
  // The outbox is asked first, so a new try shows as sending whatever the stored record says.
  if (online().outbox().Has("publish", std::to_string(id))) return Tr("sending ...");
  std::optional<PublishedLevel> p = online().Published(id);
  if (!p) return {};
  // The server's reason, as it gave it.
  if (!p->refusal.empty()) return Said(Tr("refused: {0}"), {p->refusal});
  if (p->hubId.empty()) return {};
  // TRANSLATORS: a level's short id on the hub, then how often it was played and cleared there.
  return Said(Tr("{0}  {1} plays, {2} clears"),
              {p->hubId, std::to_string(p->plays), std::to_string(p->clears)});
}

void PublishColumn::Refresh() {
  // The counts of the published levels on this page, as the hub has them now.
  engine::Handle<PublishColumn> me(this);
  for (int i = 0; i < MyLevelsPage::kRows; ++i) {
    const PlayerLevel* l = LevelAt(i);
    std::optional<PublishedLevel> p = l ? online().Published(l->id) : std::nullopt;
    if (!p || p->hubId.empty() || !online().enabled()) continue;
    int id = l->id;
    online().Call("GET", "/v1/levels/" + p->hubId, nullptr, false, [me, id](const Answer& a) {
      if (!me || !a.ok()) return;
      // Read again, since the record may have changed while the request was out; a count the
      // answer lacks keeps its known value.
      std::optional<PublishedLevel> known = me->online().Published(id);
      if (!known) return;
      known->plays = a.body.value("plays", known->plays);
      known->clears = a.body.value("clears", known->clears);
      me->online().SetPublished(id, *known);
    });
  }
}

void PublishColumn::OnFrame() {
  auto* canvas = canvas_.On(object());
  bool shown = canvas && canvas->takesPart();
  if (shown && !shown_) Refresh();
  // Stored before the return for a hidden canvas, so that the next showing is noticed and calls
  // Refresh.
  shown_ = shown;
  if (!shown) return;
  for (int i = 0; i < MyLevelsPage::kRows; ++i) {
    const PlayerLevel* l = LevelAt(i);
    auto& line = lines_[static_cast<size_t>(i)];
    if (line && l) {
      Language& lang = scene().System<Language>();
      Said said = LineSaid(l->id);
      // Compared in the player's language, so the row is rewritten when its level, its state or
      // the language changes.
      if (line->text() != said.In(lang)) {
        said.ShowOn(lang, *line);
        // The English text decides the colour, since a translation need not begin with "refused".
        line->SetColor(said.English().rfind("refused", 0) == 0 ? palette::kRed : palette::kCyan);
      }
    }
    auto& button = buttons_[static_cast<size_t>(i)];
    std::optional<PublishedLevel> p = l ? online().Published(l->id) : std::nullopt;
    // A refused level has a record but no hubId, so it is offered again; one waiting in the outbox
    // is not.
    bool offer = online().available() && l && l->published() && (!p || p->hubId.empty()) &&
                 !online().outbox().Has("publish", std::to_string(l->id));
    if (button && button->object().activeFlag() != offer) button->object().SetActive(offer);
  }
}

}  // namespace game::online
