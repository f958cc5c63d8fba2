#pragma once
// Button actions are GameManager operations bound to the controller of the moment they are
// made; the action does nothing once that controller is gone. Named here and bound in
// GameManager.cpp, so the screens that bind them need not see the controller.
#include <functional>

namespace game {

enum class GameAction {
  StartGame,
  StartDaily,
  NextLevel,
  NextLevelAds,
  RestartLevel,
  StopAndGoStageMenu,
  ShowStageMenu,
  GoMain,
};

std::function<void()> BindGameAction(GameAction action);

}  // namespace game
