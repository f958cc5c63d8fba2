/*
 * Watches a running game frame by frame and keeps the first disagreement between its screens, its
 * field and its progress. Observe calls Check, which snapshots progress from memory and from the
 * store, lets CheckScreens judge the present frame alone, then lets CheckProgress compare the
 * snapshots with those of the frame before. Check then moves the kept snapshots, screen and touch
 * state forward. Observe has to run after every frame: a skipped one could fold two legal changes
 * into one that looks illegal. The first observation has no past to compare with.
 */
#include "app/console/GameRules.h"

#include "engine/core/Scene.h"
#include "engine/storage/Storage.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/builder/EnemyCreator.h"
#include "game/lang/Language.h"
#include "game/play/PlayState.h"
#include "game/play/Player.h"
#include "game/progress/DataManager.h"
#include "game/ui/SettingsCanvas.h"
#include "game/ui/StageCanvas.h"
#include "game/ui/UIManager.h"

namespace app::console {

namespace {

// Plain ints, so that the screen can be kept in menu_, compared, and used as an index into kMenus.
constexpr int kStartMenu = static_cast<int>(game::eMenuState::startMenu);
constexpr int kInGame = static_cast<int>(game::eMenuState::inGame);
constexpr int kResult = static_cast<int>(game::eMenuState::result);
constexpr int kStage = static_cast<int>(game::eMenuState::stage);
constexpr int kSettings = static_cast<int>(game::eMenuState::settings);

constexpr int kMyLevels = static_cast<int>(game::eMenuState::myLevels);
constexpr int kEditor = static_cast<int>(game::eMenuState::editor);
constexpr int kOnline = static_cast<int>(game::eMenuState::online);
constexpr int kAccount = static_cast<int>(game::eMenuState::account);
constexpr int kHowToPlay = static_cast<int>(game::eMenuState::howToPlay);

// Indexed by the numeric value of eMenuState, so the order has to follow the enum, and howToPlay
// has to stay last: CheckScreens takes kHowToPlay as the upper bound before it indexes here.
const char* const kMenus[] = {"startMenu", "inGame", "result", "stage",   "settings",
                              "myLevels",  "editor", "online", "account", "howToPlay"};

// A missing root, or one without a Canvas, counts as hidden, so a screen that is gone breaks a
// rule only when it ought to be up.
bool Shown(const engine::SceneObject* root) {
  auto* canvas = root ? root->Find<engine::Canvas>() : nullptr;
  return canvas && canvas->takesPart();
}

// Uses the index from 0: a fault about level 4 concerns the level captioned as 5.
std::string Level(int i) { return "level " + std::to_string(i); }

}  // namespace

// The first fault stays. Once it is set no more checks run, so the counts of started, cleared and
// failed levels stop there too.
void GameRules::Observe() {
  if (!fault_.empty()) return;
  if (std::string why = Check(); !why.empty()) {
    fault_ = "frame " + std::to_string(scene_.time().frameCount) + ": " + why;
  }
}

// The early return for missing controllers comes before anything is remembered, and it lets
// CheckScreens and CheckProgress use the controllers without testing them again.
std::string GameRules::Check() {
  game::PlayState* gm = game::PlayState::instance(scene_);
  game::UIManager* ui = game::UIManager::instance(scene_);
  game::DataManager* data = game::DataManager::instance(scene_);
  if (!gm || !ui || !data || !gm->enemyCreator) return "the game's controllers are gone";

  Progress now;
  now.gameLevel = data->gameLevel;
  for (int i = 0; i < 88; ++i)
    now.levels[static_cast<size_t>(i)] = data->levelData[static_cast<size_t>(i)];
  now.soundOn = data->soundOn;
  engine::SecurePrefs& prefs = scene_.System<engine::Storage>().prefs();
  Progress stored;
  // -1 stands for a key the store does not have, which keeps a level never saved apart from one
  // saved as 0.
  stored.gameLevel = prefs.GetInt("gameLevel", -1);
  for (int i = 0; i < 88; ++i) {
    stored.levels[static_cast<size_t>(i)] = prefs.GetInt(game::DataManager::LevelKey(i), -1);
  }

  int menu = static_cast<int>(ui->currentMenuState);
  bool touch = gm->isEnableTouch;
  // Counts the step from off to on, not the frames touch stays on: off, on, on, off, on gives 2.
  if (touch && !touch_) ++started_;
  // True only on the frame the result screen appears. A game already on that screen at the first
  // observation is not counted.
  bool newResult = menu == kResult && menu_ != kResult && !first_;
  bool cleared = ui->clear && ui->clear->activeFlag();
  if (newResult) ++(cleared ? clears_ : fails_);

  // CheckProgress reads menu_, memory_ and stored_ as the previous frame left them, so it has to
  // run before they are overwritten below.
  std::string why = CheckScreens();
  if (why.empty() && !first_) why = CheckProgress(now, stored);
  bool single = gm->singleLevel.has_value();  // its clear records nothing of the 88
  if (why.empty() && newResult && cleared && !single &&
      now.levels[static_cast<size_t>(now.gameLevel)] != 2) {
    why = "a clear of " + Level(now.gameLevel) + " was not recorded";
  }
  first_ = false;
  memory_ = now;
  stored_ = stored;
  menu_ = menu;
  touch_ = touch;
  return why;
}

// Judges the present frame only. The range test comes first because the state indexes kMenus for
// the messages. Each screen must then be shown exactly when the state calls for it, so a missing
// screen and a leftover one are both faults.
std::string GameRules::CheckScreens() {
  game::PlayState& gm = *game::PlayState::instance(scene_);
  game::UIManager& ui = *game::UIManager::instance(scene_);
  game::DataManager& data = *game::DataManager::instance(scene_);
  int menu = static_cast<int>(ui.currentMenuState);
  if (menu < 0 || menu > kHowToPlay) return "the screen state is " + std::to_string(menu);
  std::string shown = std::string("the game shows ") + kMenus[menu] + " but ";
  bool touch = gm.isEnableTouch;
  if (Shown(ui.StartMenuCanvas.Get()) != (menu == kStartMenu)) return shown + "not just its screen";
  if (Shown(ui.ResultCanvas.Get()) != (menu == kResult)) return shown + "not just its screen";
  if (Shown(ui.stageCanvas ? &ui.stageCanvas->object() : nullptr) != (menu == kStage)) {
    return shown + "not just its screen";
  }
  if (Shown(ui.settingsCanvas ? &ui.settingsCanvas->object() : nullptr) != (menu == kSettings) ||
      Shown(ui.MyLevelsCanvas.Get()) != (menu == kMyLevels) ||
      Shown(ui.EditorCanvas.Get()) != (menu == kEditor) ||
      Shown(ui.OnlineCanvas.Get()) != (menu == kOnline) ||
      Shown(ui.AccountCanvas.Get()) != (menu == kAccount) ||
      Shown(ui.HowToPlayCanvas.Get()) != (menu == kHowToPlay)) {
    return shown + "not just its screen";
  }
  // The banner over a watched clear is up exactly while one is watched.
  engine::SceneObject* banner = ui.object().FindChild("ReplayCanvas");
  // A scene without the banner object skips this rule.
  if (banner && Shown(banner) != gm.watching()) {
    return shown + "the replay banner is " + (Shown(banner) ? "up" : "down") +
           (gm.watching() ? " while a clear is watched" : " with nothing watched");
  }
  // The in-game screen hides while the arrow flies, from the end of the path on.
  if (Shown(ui.InGameCanvas.Get()) != (menu == kInGame && touch)) {
    return shown + "the in-game screen is " + (Shown(ui.InGameCanvas.Get()) ? "up" : "down") +
           " while touch is " + (touch ? "on" : "off");
  }
  game::EnemyCreator& creator = *gm.enemyCreator;
  // The children of group_bomb are added to GetEnemyCount(), so a leftover bomb is noticed too.
  int targets =
      creator.GetEnemyCount() + (creator.group_bomb ? creator.group_bomb->childCount() : 0);
  game::Arrow* arrow = gm.player ? gm.player->arrow.Get() : nullptr;
  bool arrowOut = arrow && arrow->object().activeFlag();
  // The editor shows its level's targets, but nothing may be shot at them.
  if (menu == kEditor && (touch || arrowOut)) return shown + "touch is on or the arrow is out";
  // The result screen is not in this list: targets may remain on the field behind it, and its
  // touch rule follows further down.
  if (menu == kStartMenu || menu == kStage || menu == kSettings || menu == kMyLevels ||
      menu == kOnline || menu == kAccount || menu == kHowToPlay) {
    if (targets > 0) return shown + std::to_string(targets) + " targets are still on the field";
    if (touch) return shown + "touch is on";
    if (arrowOut) return shown + "the arrow is out";
  }
  // The settings screen (and its online and "how to play" pages) opens over the start menu's
  // field as it was.
  bool menuField =
      menu == kStartMenu || menu == kSettings || menu == kAccount || menu == kHowToPlay;
  if (gm.vfx_mainMenu && gm.vfx_mainMenu->activeFlag() != menuField) {
    return shown + "the start menu's effect is " + (gm.vfx_mainMenu->activeFlag() ? "on" : "off");
  }
  if (menu == kResult) {
    if (touch) return shown + "touch is on";
    bool c = ui.clear && ui.clear->activeFlag(), f = ui.fail && ui.fail->activeFlag();
    // Equal flags mean that both are up or both are down; exactly one has to be active.
    if (c == f) return shown + (c ? "both clear and fail" : "neither clear nor fail");
  }
  // These rules tie the field to data.gameLevel, so a level played on its own is left out. The
  // range test has to come before levelData is indexed.
  if (menu == kInGame && touch && !gm.singleLevel) {
    int level = data.gameLevel;
    if (!game::DataManager::IsLevel(level)) return "the current level is " + std::to_string(level);
    if (data.levelData[static_cast<size_t>(level)] == 0) return Level(level) + " is played locked";
    // The budget falls only while a path is drawn.
    bool drawing = gm.player && gm.player->tmpArrowPath;
    // An exact comparison: outside drawing, the budget has to be the start value itself, not
    // merely close to it.
    if (!drawing && gm.timeAmount != gm.startTimeAmount) {
      return shown + "the budget is " + std::to_string(gm.timeAmount) + " with nothing drawn";
    }
    // In the language the game speaks.
    std::string caption =
        ui.scene().System<game::Language>().Say(game::Tr("level {0}"), {std::to_string(level + 1)});
    if (ui.txt_level && ui.txt_level->text() != caption) {
      return shown + "the caption says \"" + ui.txt_level->text() + "\" in " + Level(level);
    }
  }
  return {};
}

// Judges the step between two frames: memory_, stored_ and menu_ still describe the previous one.
// A level's state is 0 when locked, 1 when open and 2 when cleared.
std::string GameRules::CheckProgress(const Progress& now, const Progress& stored) {
  const Progress& before = memory_;
  // True only on the frame the result screen comes up with a clear, so a clear recorded a frame
  // later is a fault.
  bool clearedNow =
      menu_ != kResult &&
      game::UIManager::instance(scene_)->currentMenuState == game::eMenuState::result &&
      game::UIManager::instance(scene_)->clear &&
      game::UIManager::instance(scene_)->clear->activeFlag();
  for (int i = 0; i < 88; ++i) {
    size_t k = static_cast<size_t>(i);
    int was = before.levels[k], is = now.levels[k];
    if (is < 0 || is > 2) return Level(i) + " has the state " + std::to_string(is);
    if (is != was) {
      // Say level 5 is cleared: on that frame 5 may become 2 and 6 may go from 0 to 1. If 6 is
      // already 1 or 2, it has to stay as it is.
      bool clearOfIt = clearedNow && i == now.gameLevel && is == 2;
      bool openedByClear = clearedNow && i == now.gameLevel + 1 && was == 0 && is == 1;
      // The rewarded video's skip: the next level, opened as it is started.
      bool openedBySkip =
          i == now.gameLevel && now.gameLevel == before.gameLevel + 1 && was == 0 && is == 1;
      if (!clearOfIt && !openedByClear && !openedBySkip) {
        return Level(i) + " went from state " + std::to_string(was) + " to " + std::to_string(is) +
               " outside the rules";
      }
    }
    // The store may lag behind memory but not lead it or lose ground: 1 stored against 2 in memory
    // passes, 2 against 1 is a fault, and a key that vanishes reads as -1 and counts as taken
    // back.
    int storedIs = stored.levels[k], storedWas = stored_.levels[k];
    if (storedIs < -1 || storedIs > 2)
      return "the store holds " + Level(i) + " as " + std::to_string(storedIs);
    if (storedIs < storedWas) {
      return "the store took " + Level(i) + " back from " + std::to_string(storedWas) + " to " +
             std::to_string(storedIs);
    }
    if (storedIs > is) {
      return "the store holds " + Level(i) + " as " + std::to_string(storedIs) +
             ", ahead of the game's " + std::to_string(is);
    }
  }
  if (now.gameLevel != before.gameLevel) {
    // Two moves are allowed, judged by the screen of the frame before: one level on from the
    // result screen, or the pick of a level that is not locked from the stage screen.
    bool next = now.gameLevel == before.gameLevel + 1 && menu_ == kResult;
    bool chosen = menu_ == kStage && now.levels[static_cast<size_t>(now.gameLevel)] != 0;
    if (!game::DataManager::IsLevel(now.gameLevel) || (!next && !chosen)) {
      return "the current level went from " + std::to_string(before.gameLevel) + " to " +
             std::to_string(now.gameLevel) + " on the " + kMenus[menu_] + " screen";
    }
  }
  if (stored.gameLevel >= 0) {
    if (!game::DataManager::IsLevel(stored.gameLevel)) {
      return "the store holds the current level " + std::to_string(stored.gameLevel);
    }
    // Only a stored 0 counts as locked here; a level with no entry reads as -1 and passes.
    if (stored.levels[static_cast<size_t>(stored.gameLevel)] == 0) {
      return "the store holds the locked " + Level(stored.gameLevel) + " as the current level";
    }
  }
  // menu_ is the screen before the change, so a switch flipped on the start menu passes even if
  // the screen changes on the same frame.
  if (now.soundOn != before.soundOn && menu_ != kStartMenu) {
    return "the sound switch changed on the " + std::string(kMenus[menu_]) + " screen";
  }
  return {};
}

}  // namespace app::console
