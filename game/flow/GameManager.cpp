/*
 * Moves the game between the menus and a level in play. StartGame builds whichever level is
 * already chosen, so NextLevel and RestartLevel clear the old one with RemoveLevel first. EndGame
 * handles the result and, on a clear, has ClearGame update the stored states before listeners hear
 * of it. While singleLevel is set, a clear goes to its callback and leaves levelData alone; going
 * back to a menu resets it.
 */
#include "game/flow/GameManager.h"

#include <algorithm>

#include "engine/core/Handle.h"
#include "engine/log/Log.h"
#include "game/audio/SoundManager.h"
#include "game/builder/EnemyCreator.h"
#include "game/flow/DailyPlay.h"
#include "game/play/PlayEvents.h"
#include "game/play/Player.h"
#include "game/progress/DataManager.h"
#include "game/progress/LevelStats.h"
#include "game/ui/GameActions.h"
#include "game/ui/UIManager.h"

// One component behind two headers: PlayState.h (its code in PlayState.cpp), the part the play
// and the screens share, and GameManager.h, the flow; GameActions.h names the flow's
// operations for the screens' buttons.
namespace game {

// The scene's one PlayState is its controller: registered once, as PlayState.
GameManager* GameManager::instance() { return dynamic_cast<GameManager*>(PlayState::instance()); }
GameManager* GameManager::instance(const engine::Scene& scene) {
  return dynamic_cast<GameManager*>(PlayState::instance(scene));
}

void GameManager::OnCreate() {
  PlayState::OnCreate();
  engine::SceneObject* creator = object().FindChild("EnemyCreator");
  // A missing child leaves the handle empty, and the methods here then skip the enemy steps.
  enemyCreator.Reset(creator ? creator->Find<EnemyCreator>() : nullptr);
}

Arrow* GameManager::arrow() const { return player ? player->arrow.Get() : nullptr; }

void GameManager::StartGame() {
  if (Arrow* a = arrow()) a->ActiveArrow(true);
  if (UIManager* ui = UIManager::instance(scene())) ui->ShowInGame();
  if (enemyCreator) enemyCreator->CreateEnemy();
  // Stores the level being started, so the start button later resumes it; watching a kept
  // clear changes nothing to store.
  if (DataManager* data = DataManager::instance(scene()); data && !watching()) data->SaveData();
  if (player) player->tape.Begin(time().frameCount);
  timeAmount = startTimeAmount;
  if (UIManager* ui = UIManager::instance(scene()))
    ui->ChangeTimeAmount(timeAmount / startTimeAmount);
  // Touch opens only after the enemies, the tape and the time are set up.
  isEnableTouch = true;
  if (vfx_mainMenu) vfx_mainMenu->SetActive(false);
}

void GameManager::StartDaily() {
  CalendarDate date = DailyDate();
  std::optional<SingleLevel> daily = DailyLevelOf(date);
  if (!daily) {
    engine::log::Warning("GameManager: no daily level is proven for {}", FormatDate(date));
    // Nothing has been changed yet, so the player stays on the screen they came from.
    return;
  }
  StartSingleLevel(std::move(*daily));
}

void GameManager::EndGame(bool isClear) {
  if (Arrow* a = arrow()) a->StopArrowCorutine();
  if (watching()) {
    if (singleLevel->onResult) singleLevel->onResult(isClear);
    // Watching a kept clear ends here: no statistics, no result screen, no stored clear and no
    // onResult event.
    return;
  }
  if (DataManager* data = DataManager::instance(scene()); data && !singleLevel) {
    int level = data->gameLevel;
    if (DataManager::IsLevel(level)) {
      // Must run before ClearGame, which sets this state to 2. The comparison tells whether the
      // level was already cleared before this play; after ClearGame it would be true even for a
      // first clear.
      RecordResult(data->scene().System<engine::Storage>().prefs(), level,
                   data->levelData[static_cast<size_t>(level)] == 2, isClear,
                   timeAmount / startTimeAmount, player ? player->tape.stroke() : nullptr);
    }
  }
  if (UIManager* ui = UIManager::instance(scene())) ui->ShowResult(isClear);
  if (isClear) {
    ClearGame();
    SoundManager::PlaySound("getStar");
  }
  // Comes last, so listeners find the clear already recorded.
  PlayEvents::Of(scene()).onResult.Invoke(isClear);
}

void GameManager::ClearGame() {
  if (singleLevel) {
    if (singleLevel->onClear) singleLevel->onClear();
    return;
  }
  DataManager* data = DataManager::instance(scene());
  if (!data) return;
  int level = data->gameLevel;
  // The level index came from the device; never write outside the 88 level states.
  if (!DataManager::IsLevel(level)) {
    engine::log::Error("GameManager: level {} is outside 0 to {}; the clear is not recorded", level,
                       DataManager::MAX_LEVEL - 1);
    return;
  }
  data->levelData[static_cast<size_t>(level)] = 2;
  // Only a locked successor (0) is opened, so replaying level 5 doesn't lower a cleared level 6
  // from 2 to 1. The bound keeps level + 1 inside the 88 states: level 86 can open 87, and 87 has
  // no successor.
  if (level <= DataManager::MAX_LEVEL - 2 && data->levelData[static_cast<size_t>(level + 1)] == 0) {
    data->levelData[static_cast<size_t>(level + 1)] = 1;
  }
  data->SaveData();
}

void GameManager::RemoveLevel() {
  if (!enemyCreator) return;
  enemyCreator->AllDestoryEnemy();
  enemyCreator->ClearEffect();
}

// Moves only the index and counts on ClearGame having opened the successor. The save in StartGame
// stores the new index.
void GameManager::NextLevel() {
  // No upper bound: the result screen offers this only while the level is at most 86.
  if (DataManager* data = DataManager::instance(scene())) data->gameLevel = data->gameLevel + 1;
  RemoveLevel();
  StartGame();
}

void GameManager::NextLevelAds() {
  if (DataManager* data = DataManager::instance(scene())) {
    data->gameLevel = data->gameLevel + 1;
    int level = data->gameLevel;
    // The skipped level keeps its own state; the new one opens if it was locked.
    if (DataManager::IsLevel(level) && data->levelData[static_cast<size_t>(level)] == 0) {
      // Needs no save of its own, since StartGame saves below.
      data->levelData[static_cast<size_t>(level)] = 1;
    }
  }
  RemoveLevel();
  StartGame();
}

void GameManager::RestartLevel() {
  RemoveLevel();
  StartGame();
}

bool GameManager::LeaveToOwner() {
  if (!singleLevel || !singleLevel->onLeave) return false;
  // Moved out because resetting singleLevel destroys the function stored in it. It is called last,
  // when play has stopped and singleLevel is empty, so whatever the callback sets up is not wiped
  // afterwards.
  std::function<void()> leave = std::move(singleLevel->onLeave);
  StopGame();
  singleLevel.reset();
  leave();
  return true;
}

void GameManager::StopAndGoStageMenu() {
  if (LeaveToOwner()) return;
  // Read now because both menu methods reset singleLevel. GoMain asks LeaveToOwner again, which
  // answers false there because onLeave was already found empty above.
  bool toStart = singleLevel && singleLevel->leavesToStartMenu;
  StopGame();
  if (toStart) {
    GoMain();
  } else {
    ShowStageMenu();
  }
}

// Leaves singleLevel in place, so the caller decides when to drop it and where to go next.
void GameManager::StopGame() {
  if (Arrow* a = arrow()) a->ActiveArrow(false);
  RemoveLevel();
  isEnableTouch = false;
  // Left while the finger is still drawing: that path ends here, without a shot.
  if (player) player->CancelPath();
}

void GameManager::ShowStageMenu() {
  singleLevel.reset();
  if (UIManager* ui = UIManager::instance(scene())) ui->ShowStage();
  if (vfx_mainMenu) vfx_mainMenu->SetActive(false);
}

void GameManager::GoMain() {
  if (LeaveToOwner()) return;
  singleLevel.reset();
  if (UIManager* ui = UIManager::instance(scene())) ui->ShowStartMenu();
  if (Arrow* a = arrow()) a->ActiveArrow(false);
  if (enemyCreator) enemyCreator->AllDestoryEnemy();
  if (vfx_mainMenu) vfx_mainMenu->SetActive(true);
}

namespace {

using Operation = void (GameManager::*)();

Operation OperationOf(GameAction action) {
  switch (action) {
    case GameAction::StartGame:
      return &GameManager::StartGame;
    case GameAction::StartDaily:
      return &GameManager::StartDaily;
    case GameAction::NextLevel:
      return &GameManager::NextLevel;
    case GameAction::NextLevelAds:
      return &GameManager::NextLevelAds;
    case GameAction::RestartLevel:
      return &GameManager::RestartLevel;
    case GameAction::StopAndGoStageMenu:
      return &GameManager::StopAndGoStageMenu;
    case GameAction::ShowStageMenu:
      return &GameManager::ShowStageMenu;
    case GameAction::GoMain:
      return &GameManager::GoMain;
  }
  // There is no default case, so compilers can warn when a new action has no entry. A null
  // operation makes the bound function do nothing.
  return nullptr;
}

}  // namespace

std::function<void()> BindGameAction(GameAction action) {
  // The manager is looked up when the button is bound, not when it is pressed. The handle is
  // checked at each press, so a function that outlives its manager does nothing.
  engine::Handle<GameManager> target = GameManager::instance();
  Operation operation = OperationOf(action);
  return [target, operation] {
    if (GameManager* gm = target.Get(); gm && operation) (gm->*operation)();
  };
}

}  // namespace game
