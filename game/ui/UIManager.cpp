#include "game/ui/UIManager.h"

namespace game {

engine::Handle<UIManager> UIManager::instance;

void UIManager::Awake() { instance.Reset(this); }

// The screens themselves (canvases, texts, the time bar, the result groups) are built on the
// engine's user interface; until then these calls only track the screen shown.
void UIManager::ChangeMenu(eMenuState menuState) { currentMenuState = menuState; }

void UIManager::ShowStartMenu() { ChangeMenu(eMenuState::startMenu); }
void UIManager::ShowInGame() { ChangeMenu(eMenuState::inGame); }
void UIManager::HideInGame() {}
void UIManager::ChangeTimeAmount(float /*percent*/) {}
void UIManager::ShowResult(bool /*isClear*/) { ChangeMenu(eMenuState::result); }
void UIManager::ShowStage() { ChangeMenu(eMenuState::stage); }
void UIManager::PlayTutorial(bool /*value*/) {}

}  // namespace game
