/*
 * Turns the running game into one Json object. CaptureState looks the controllers up on each call
 * and fills its keys through small helpers, most of which turn a missing controller or widget into
 * null or an empty list, so its own keys are the same on every screen. Sounds cannot be read from
 * a single moment, so SoundWatch gathers them: Observe has to run after every frame, Take hands
 * the names over, and the caller passes them on to CaptureState.
 */
#include "app/console/GameState.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "app/console/OnlineState.h"
#include "app/console/Widgets.h"
#include "engine/core/Scene.h"
#include "engine/platform/Clipboard.h"
#include "engine/storage/Storage.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundCues.h"
#include "game/audio/SoundManager.h"
#include "game/builder/EnemyCreator.h"
#include "game/editor/EditorScreen.h"
#include "game/editor/EditorTexts.h"
#include "game/editor/MyLevelsPage.h"
#include "game/levels/LevelCode.h"
#include "game/play/PathAfterglow.h"
#include "game/play/PlayState.h"
#include "game/play/Player.h"
#include "game/progress/DailyRecord.h"
#include "game/progress/DataManager.h"
#include "game/progress/LevelStats.h"
#include "game/settings/PlayerSettings.h"
#include "game/ui/CoachMarks.h"
#include "game/ui/GhostArrow.h"
#include "game/ui/ReplayViewer.h"
#include "game/ui/ResultCard.h"
#include "game/ui/StageCanvas.h"
#include "game/ui/TimeBarWarning.h"
#include "game/ui/UIManager.h"

namespace app::console {

namespace {

// Keeps four decimals so that small float noise does not show in the output: 1.23456 becomes
// 12345.6, rounds to 12346 and comes back as 1.2346.
double Round4(double v) { return std::round(v * 10000.0) / 10000.0; }

// The kinds by the name each copy keeps from its template.
const char* KindOf(const std::string& name) {
  // The whole name has to match, so a copy that is renamed drops out of the target list. Null
  // means the object is not a target.
  if (name == "enemy") return "plain";
  if (name == "bomb") return "bomb";
  if (name == "fat") return "fat";
  if (name == "mars") return "mars";
  return nullptr;
}

// Climbs from the parent upwards, so the nearest enclosing group wins and the object's own name is
// not looked at. rfind at position 0 tests the prefix only: "group_bomb" fits, "my_group_bomb"
// does not. Empty when no ancestor fits.
std::string GroupOf(const engine::SceneObject& o) {
  for (const engine::SceneObject* p = o.parent(); p; p = p->parent()) {
    if (p->name().rfind("group_", 0) == 0) return p->name();
  }
  return {};
}

// Lists parents before their children. Inactive targets are listed too, with "active" false, so
// the length counts objects and not live targets.
Json Targets(game::PlayState* gm) {
  Json list = Json::array();
  if (!gm || !gm->enemyCreator) return list;
  // A std::function because the lambda has to call itself by name; it captures by reference and is
  // used only within this call.
  std::function<void(const engine::SceneObject&)> walk = [&](const engine::SceneObject& o) {
    if (const char* kind = KindOf(o.name())) {
      engine::Vec3 p = o.transform.position();
      list.push_back({{"name", o.name()},
                      {"kind", kind},
                      {"x", Round4(p.x)},
                      {"z", Round4(p.z)},
                      {"group", GroupOf(o)},
                      {"active", o.activeInTree()}});
    }
    // Runs for groups and targets alike, since a target may sit at any depth.
    for (int i = 0; i < o.childCount(); ++i) walk(*o.GetChild(i));
  };
  walk(gm->enemyCreator->object());
  return list;
}

// Null means there is no arrow object at all; one that exists but is inactive is still reported,
// with "active" false.
Json Arrow(game::PlayState* gm) {
  game::Arrow* arrow = gm && gm->player ? gm->player->arrow.Get() : nullptr;
  if (!arrow) return nullptr;
  engine::Vec3 p = arrow->object().transform.position();
  return {{"active", arrow->object().activeInTree()},
          {"moving", arrow->isArrowMoving},
          {"x", Round4(p.x)},
          {"y", Round4(p.y)},
          {"z", Round4(p.z)}};
}

// Without a sound manager only the two volumes become null; the other values come from the scene
// and are filled in regardless.
Json Settings(engine::Scene& scene, game::SoundManager* sound) {
  return {
      {"musicVolume", sound ? Json(Round4(sound->GetSettings().GetMusicVolume())) : Json(nullptr)},
      {"soundVolume", sound ? Json(Round4(sound->GetSettings().GetSoundVolume())) : Json(nullptr)},
      {"fullScreen", game::settings::FullScreen(scene)},
      {"reduceMotion", game::settings::ReduceMotion(scene)},
      {"colourBlindLook", game::settings::ColourBlindLook(scene)}};
}

// The coach mark on the screen (its lesson's key) and the lessons seen, in their order.
Json Coach(engine::Scene& scene) {
  game::CoachMarks* coach = game::CoachMarks::Find(scene);
  Json seen = Json::array();
  for (const game::Lesson& l : game::Lessons()) {
    if (game::settings::LessonSeen(scene, l.key)) seen.push_back(l.key);
  }
  // shown() gives an index into Lessons(). It is written as the lesson's key, so the output does
  // not shift when the lessons are reordered.
  auto shown = coach ? coach->shown() : std::nullopt;
  return {{"shown", shown ? Json(game::Lessons()[*shown].key) : Json(nullptr)}, {"seen", seen}};
}

// An empty handle becomes null, which keeps a missing widget apart from one whose text is empty.
Json TextOf(const engine::Handle<engine::Text>& t) { return t ? Json(t->text()) : Json(nullptr); }

// The "how to play" page's texts as shown: its title, then its lessons' captions in their
// order, each with its widget's name.
Json HowToPlay(game::UIManager* ui) {
  engine::SceneObject* page = ui ? ui->HowToPlayCanvas.Get() : nullptr;
  Json rows = Json::array();
  // No page gives an empty list, while a page that lacks one of the widgets still gets a row for
  // it with a null text.
  if (!page) return rows;
  std::vector<std::string> names = {"txt_title"};
  for (const game::Lesson& l : game::Lessons()) names.push_back(std::string("txt_") + l.key);
  for (const std::string& name : names) {
    auto* t = page->FindAt<engine::Text>(name);
    rows.push_back({{"name", name}, {"text", t ? Json(t->text()) : Json(nullptr)}});
  }
  return rows;
}

// The result card's lines.
Json Card(engine::Scene& scene) {
  game::ResultCard* card = game::ResultCard::Find(scene);
  if (!card) return nullptr;
  return {{"level", TextOf(card->txt_resultLevel)}, {"note", TextOf(card->txt_resultNote)}};
}

// Each level's stats as the store holds them.
Json LevelStatsOf(engine::Scene& scene) {
  Json list = Json::array();
  engine::SecurePrefs& prefs = scene.System<engine::Storage>().prefs();
  // One entry for each level index, played or not, so entry i belongs to level i. "kept" says only
  // whether a best clear is stored, not what it holds.
  for (int i = 0; i < game::DataManager::MAX_LEVEL; ++i) {
    game::LevelStats stats = game::ReadLevelStats(prefs, i);
    list.push_back({{"attempts", stats.attempts},
                    {"bestLeft", stats.bestLeft ? Json(*stats.bestLeft) : Json(nullptr)},
                    {"kept", stats.bestClear.has_value()}});
  }
  return list;
}

// What the stage list shows under each entry: its stats line (null when hidden).
Json StageStatsOf(game::UIManager* ui) {
  Json list = Json::array();
  engine::SceneObject* entries =
      ui && ui->stageCanvas ? ui->stageCanvas->levelObjects.Get() : nullptr;
  // A null entries pointer skips the loop and leaves the list empty; otherwise it ends at the
  // smaller of the child count and kEntries.
  for (int i = 0; entries && i < entries->childCount() && i < game::StageCanvas::kEntries; ++i) {
    engine::SceneObject* tag = entries->GetChild(i)->FindChild("stats");
    auto* text = tag && tag->activeFlag() ? tag->FindInChildren<engine::Text>(true) : nullptr;
    // A hidden line is pushed as null, not skipped, so position i stays with entry i.
    list.push_back(text ? Json(text->text()) : Json(nullptr));
  }
  return list;
}

}  // namespace

// Compares the manager's list of sounds with the one from the last call and notes the name of each
// entry that is new. After a list of a, the list a, b adds b, and the list b then adds nothing. A
// sound that enters and leaves the list between two calls is missed.
void SoundWatch::Observe(engine::Scene& scene) {
  // The lookup is repeated while the handle is empty, so watching can begin before a sound manager
  // exists.
  if (!manager_) manager_.Reset(game::SoundManager::Registered(scene));
  game::SoundManager* manager = manager_.Get();
  if (!manager) return;
  const auto& now = manager->sounds();
  for (const auto& s : now) {
    if (std::find(listed_.begin(), listed_.end(), s) == listed_.end()) started_.push_back(s->Name);
  }
  // Has to follow the comparison; copied earlier, the list would make every sound look old.
  listed_ = now;
}

// Leaves started_ empty, so a name is handed out once. listed_ is kept, so a sound still in the
// manager's list is not reported again afterwards.
std::vector<std::string> SoundWatch::Take() { return std::exchange(started_, {}); }

namespace {

// The editor's level and tools, as its screen shows them.
Json Editor(engine::Scene& scene) {
  game::EditorScreen* editor = game::EditorScreen::instance(scene);
  if (!editor) return nullptr;
  Json e;
  e["level"] = editor->levelId();
  e["targets"] = editor->draft().count();
  // chosen() counts from 0, so target 0 is written as 1 and -1 becomes 0.
  e["chosen"] = editor->chosen() + 1;  // the target's number, 0 for none
  // The code is made only from a draft with at least one target; an empty one gives null.
  e["code"] = editor->draft().count() > 0 ? Json(game::MakeLevelCode(editor->draft().level()))
                                          : Json(nullptr);
  e["canUndo"] = editor->draft().CanUndo();
  e["canRedo"] = editor->draft().CanRedo();
  e["proving"] = editor->proving();
  e["published"] = editor->published();
  e["status"] = editor->status();
  e["name"] = editor->name();
  e["kind"] = game::texts::KindName(editor->newKind());
  e["dragOver"] = editor->dragOver();  // the grid point lit under a dragging finger, -1 for none
  Json close = Json::array();
  // The pairs are written as TooClose() gives them, without the shift by one that "chosen" gets.
  for (auto [a, b] : editor->TooClose()) close.push_back(Json::array({a, b}));
  e["tooClose"] = close;
  return e;
}

// The names of the player's levels, in the order of the list.
Json MyLevelNames(engine::Scene& scene) {
  // Walks the same list as MyLevels, so entry i of both belongs to the same level.
  game::MyLevelsPage* page = game::MyLevelsPage::instance(scene);
  Json names = Json::array();
  if (page) {
    for (const game::PlayerLevel& l : page->levels()) names.push_back(l.name);
  }
  return names;
}

// The player's levels as the page last read them: number, targets, published, cleared.
Json MyLevels(engine::Scene& scene) {
  game::MyLevelsPage* page = game::MyLevelsPage::instance(scene);
  Json levels = Json::array();
  // An empty list can mean no page or no levels; "myLevelsMessage" is null when there is no page.
  if (!page) return levels;
  for (const game::PlayerLevel& l : page->levels()) {
    levels.push_back({{"id", l.id},
                      {"targets", static_cast<int>(l.level.targets.size())},
                      {"published", l.published()},
                      {"cleared", l.cleared}});
  }
  return levels;
}

}  // namespace

// Uses the same spellings as kMenus in GameRules.cpp, so a fault and a state dump name a screen
// alike; a new state has to be added in both places. Empty when there is no UI manager or the
// value matches no case.
std::string MenuName(engine::Scene& scene) {
  game::UIManager* ui = game::UIManager::instance(scene);
  if (!ui) return {};
  switch (ui->currentMenuState) {
    case game::eMenuState::startMenu:
      return "startMenu";
    case game::eMenuState::inGame:
      return "inGame";
    case game::eMenuState::result:
      return "result";
    case game::eMenuState::stage:
      return "stage";
    case game::eMenuState::settings:
      return "settings";
    case game::eMenuState::myLevels:
      return "myLevels";
    case game::eMenuState::editor:
      return "editor";
    case game::eMenuState::online:
      return "online";
    case game::eMenuState::account:
      return "account";
    case game::eMenuState::howToPlay:
      return "howToPlay";
  }
  return {};
}

// sounds comes by value because the cues are erased from it below and the rest is moved into the
// result.
Json CaptureState(engine::Scene& scene, std::vector<std::string> sounds) {
  game::UIManager* ui = game::UIManager::instance(scene);
  game::PlayState* gm = game::PlayState::instance(scene);
  game::DataManager* data = game::DataManager::instance(scene);
  Json s;
  s["frame"] = scene.time().frameCount;
  std::string menu = MenuName(scene);
  s["menu"] = menu.empty() ? Json(nullptr) : Json(menu);
  Json canvases = Json::array();
  for (engine::Canvas* c : ShownCanvases(scene)) canvases.push_back(c->object().name());
  s["canvases"] = canvases;
  Json result = nullptr;
  if (ui && ui->currentMenuState == game::eMenuState::result) {
    // On the result screen, whatever is not an active clear object is called "fail", even when
    // neither is up; GameRules::CheckScreens treats that case as a fault.
    result = ui->clear && ui->clear->activeFlag() ? "clear" : "fail";
  }
  s["result"] = result;
  if (data) {
    s["gameLevel"] = static_cast<int>(data->gameLevel);
    Json levels = Json::array();
    for (const auto& v : data->levelData) levels.push_back(static_cast<int>(v));
    s["levelData"] = levels;
    s["soundOn"] = static_cast<bool>(data->soundOn);
  } else {
    // The keys are written even without a data manager, so a reader does not have to test whether
    // they exist.
    s["gameLevel"] = nullptr;
    s["levelData"] = Json::array();
    s["soundOn"] = nullptr;
  }
  auto* sound = game::SoundManager::Registered(scene);
  s["musicMuted"] = sound ? Json(sound->GetSettings().GetMusicMuted()) : Json(nullptr);
  s["soundMuted"] = sound ? Json(sound->GetSettings().GetSoundMuted()) : Json(nullptr);
  s["timeAmount"] = gm ? Json(Round4(gm->timeAmount)) : Json(nullptr);
  s["isEnableTouch"] = gm ? Json(gm->isEnableTouch) : Json(nullptr);
  s["isLockClick"] = ui ? Json(ui->isLockClick) : Json(nullptr);
  // Gives 0 and not null without a creator, so this key alone does not tell an empty field from a
  // missing one.
  s["enemyCount"] = gm && gm->enemyCreator ? Json(gm->enemyCreator->GetEnemyCount()) : Json(0);
  // The level played on its own (the daily level, a player's), by its title.
  s["singleLevel"] = gm && gm->singleLevel ? Json(gm->singleLevel->title) : Json(nullptr);
  s["watching"] = gm ? Json(gm->watching()) : Json(nullptr);
  s["levelStats"] = LevelStatsOf(scene);
  s["stageStats"] = StageStatsOf(ui);
  s["dailyCleared"] = gm ? Json(game::DailyCleared(gm->DailyDate())) : Json(nullptr);
  s["targets"] = Targets(gm);
  s["arrow"] = Arrow(gm);
  game::PathAfterglow* plan = game::PathAfterglow::Find(scene);
  game::GhostArrow* ghost = game::GhostArrow::Find(scene);
  auto ghostAt = ghost ? ghost->at() : std::nullopt;
  // Null unless the ghost has a clock. With a clock but no position, x and z are null. at() gives
  // a flat point whose y is the field's z, hence ghostAt->y under "z".
  s["ghost"] = ghost && ghost->clock() ? Json{{"clock", *ghost->clock()},
                                              {"x", ghostAt ? Json(Round4(ghostAt->x)) : Json()},
                                              {"z", ghostAt ? Json(Round4(ghostAt->y)) : Json()}}
                                       : Json(nullptr);
  s["plan"] = plan ? Json{{"points", plan->points()}, {"strength", Round4(plan->strength())}}
                   : Json(nullptr);
  s["buttons"] = ShownButtons(scene);
  Json texts;
  texts["txt_level"] = ui ? TextOf(ui->txt_level) : Json(nullptr);
  texts["txt_timeAmount"] = ui ? TextOf(ui->txt_timeAmount) : Json(nullptr);
  texts["txt_starNum"] =
      ui && ui->stageCanvas ? TextOf(ui->stageCanvas->txt_starNum) : Json(nullptr);
  game::ReplayViewer* viewer = game::ReplayViewer::Find(scene);
  texts["txt_replay"] = viewer ? TextOf(viewer->txt_replay) : Json(nullptr);
  s["texts"] = texts;
  // The warning is looked for on the slider's own object, so both have to exist for "timeWarning"
  // to be anything but null.
  auto* warning = ui && ui->slider_timeAmount
                      ? ui->slider_timeAmount->object().Find<game::TimeBarWarning>()
                      : nullptr;
  s["timeWarning"] = warning ? Json(warning->warning()) : Json(nullptr);
  s["stageFocus"] = ui && ui->stageCanvas ? Json(ui->stageCanvas->focus) : Json(nullptr);
  s["settings"] = Settings(scene, sound);
  s["coach"] = Coach(scene);
  s["howToPlay"] = HowToPlay(ui);
  s["card"] = Card(scene);
  s["music"] =
      sound && !sound->currentMusicName().empty() ? Json(sound->currentMusicName()) : Json(nullptr);
  // The game's own effects: the soft cues under them are left out (game/audio/SoundCues.h).
  std::erase_if(sounds, [](const std::string& name) { return game::cues::IsCue(name); });
  // The cues have to be erased before this move, as sounds must not be relied on after it.
  s["sounds"] = std::move(sounds);
  s["editor"] = Editor(scene);
  s["myLevels"] = MyLevels(scene);
  s["myLevelNames"] = MyLevelNames(scene);
  game::MyLevelsPage* page = game::MyLevelsPage::instance(scene);
  s["myLevelsMessage"] = page ? Json(page->message()) : Json(nullptr);
  s["clipboard"] = scene.System<engine::Clipboard>().Text();
  // A plain bool: false stands both for a missing fade image and for a hidden one.
  s["fade"] = ui && ui->img_fade && ui->img_fade->object().activeInTree();
  s["quit"] = scene.application().quitRequested();
  AddOnlineState(scene, s);
  return s;
}

}  // namespace app::console
