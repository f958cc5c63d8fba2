#pragma once
// The game-flow controller: starts a level, ends it as cleared or failed, records the clear and
// chains the next level, a restart or the menus. One component on the game root, whose direct
// children are "EnemyCreator", "player" and "vfx_mainMenu"; reached through `instance()`. The
// state it shares with the play and the screens is PlayState's (PlayState.h).
#include "game/play/PlayState.h"

namespace engine {
class Scene;
}  // namespace engine

namespace game {

class Arrow;

class GameManager : public engine::Cloneable<GameManager, PlayState> {
 public:
  // The one of the current scene (or of `scene`), set when the component is created.
  static GameManager* instance();
  static GameManager* instance(const engine::Scene& scene);

  // The play state's children, then the level builder's component (a floor above the play).
  void OnCreate() override;
  void StartGame() override;
  // The daily level of dailyDate (or today), when the shipped book holds one.
  void StartDaily();
  void EndGame(bool isClear) override;
  // Marks the current level cleared, opens a locked successor, saves.
  void ClearGame();
  void NextLevel();
  // Skips a failed level after a rewarded video: opens a locked successor and plays it.
  void NextLevelAds();
  void RestartLevel() override;
  void StopAndGoStageMenu();
  void StopGame() override;
  void ShowStageMenu();
  // Back to the start menu; leaves the destruction effects in place.
  void GoMain();

 private:
  Arrow* arrow() const;
  // A single level with its own way out (SingleLevel::onLeave) is stopped and left that way.
  bool LeaveToOwner();
  void RemoveLevel();  // AllDestoryEnemy, then ClearEffect
};

}  // namespace game
