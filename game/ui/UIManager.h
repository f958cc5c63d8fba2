#pragma once
// The screen controller: which of the four screens is shown, the fade and the click lock.
// Every other subsystem reaches it through `instance`.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace game {

enum class eMenuState { startMenu = 0, inGame = 1, result = 2, stage = 3 };

class UIManager : public engine::Cloneable<UIManager> {
 public:
  static engine::Handle<UIManager> instance;  // set when the component is created

  eMenuState currentMenuState = eMenuState::startMenu;

  void Awake() override;

  // Shows exactly the screen of `menuState` and records it.
  void ChangeMenu(eMenuState menuState);

  // The calls of the game flow and the level builder; virtual so tests can watch their order.
  virtual void ShowStartMenu();
  // The in-game screen with the caption of the current level.
  virtual void ShowInGame();
  virtual void HideInGame();
  // The time bar, 0 (empty) to 1 (full).
  virtual void ChangeTimeAmount(float percent);
  // The result screen; reads the level states as they are before the clear is recorded.
  virtual void ShowResult(bool isClear);
  // The stage-select screen, refreshed from the progress store.
  virtual void ShowStage();
  // Shows or hides the tutorial hand.
  virtual void PlayTutorial(bool value);
};

}  // namespace game
