/*
 * Turns a GameAction into a callback that runs the matching GameManager method on the controller
 * looked up when the callback was made.
 */
#include "game/ui/GameActions.h"

#include "engine/core/Handle.h"
#include "game/flow/GameManager.h"

namespace game {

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
  // Reached by a value outside the enumerators; the callback then finds a null operation and does
  // nothing.
  return nullptr;
}

}  // namespace

std::function<void()> BindGameAction(GameAction action) {
  engine::Handle<GameManager> target = GameManager::instance();
  Operation operation = OperationOf(action);
  // Captures copies, and resolves the handle at every call rather than keeping a raw pointer.
  return [target, operation] {
    if (GameManager* gm = target.Get(); gm && operation) (gm->*operation)();
  };
}

}  // namespace game
