#pragma once
// The game-flow controller: starts a level, holds the time budget that drawing spends, ends a
// level as cleared or failed, records the clear and chains the next level, a restart or the
// menus. One component on the game root, whose direct children are "EnemyCreator", "player"
// and "vfx_mainMenu"; reached through `instance()`.
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/flow/SingleLevel.h"
#include "game/levels/CalendarDate.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace game {

class Arrow;
class EnemyCreator;
class Player;

class GameManager : public engine::Cloneable<GameManager> {
 public:
  // The one of the current scene (or of `scene`), set when the component is created.
  static GameManager* instance();
  static GameManager* instance(const engine::Scene& scene);

  engine::Handle<EnemyCreator> enemyCreator;         // of the child "EnemyCreator"
  engine::Handle<Player> player;                     // of the child "player"; player->arrow
  bool isEnableTouch = false;                        // a press on the launcher may start a path
  float timeAmount = 10.0f;                          // the budget left in this level, never below 0
  float startTimeAmount = 10.0f;                     // the full budget; must be greater than 0
  float distMultiValue = 0.02f;                      // budget spent per world unit of drawn path
  engine::Handle<engine::SceneObject> vfx_mainMenu;  // active on the start menu only
  engine::Handle<engine::SceneObject> group_effect;  // destruction effects
  engine::Handle<engine::SceneObject> group_bomb;    // bombs and spent Mars targets
  // The level outside the 88 being played, if any (SingleLevel.h); dropped on leaving it.
  std::optional<SingleLevel> singleLevel;
  // The date whose daily level the start menu offers; the clock's date when not set.
  std::optional<CalendarDate> dailyDate;

  void OnCreate() override;

  // Builds and starts the current level: arrow ready, in-game screen, targets, progress
  // saved, budget refilled, touch on.
  void StartGame();
  // Plays `level` on its own: StartGame with its targets; its clear records nothing of the 88.
  void StartSingleLevel(SingleLevel level);
  // The daily level of dailyDate (or today), when the shipped book holds one.
  void StartDaily();
  CalendarDate DailyDate() const;
  // A kept clear is being watched (SingleLevel::watched): nothing of it is recorded.
  bool watching() const { return singleLevel && singleLevel->watched; }
  // Adds `value` (negative while drawing) to the budget, at least 0, and updates the time bar.
  void AddTimeAmount(float value);
  bool CheckTimeAmountEmpty() const { return timeAmount <= 0.0f; }
  void SetEnableTouch(bool touchAble) { isEnableTouch = touchAble; }
  // Ends the level: the level's attempt and best in the stats, the result screen, then for a
  // clear the record and the sound "getStar". A watched clear records nothing.
  void EndGame(bool isClear);
  // Marks the current level cleared, opens a locked successor, saves.
  void ClearGame();
  void NextLevel();
  // Skips a failed level after a rewarded video: opens a locked successor and plays it.
  void NextLevelAds();
  void RestartLevel();
  void StopAndGoStageMenu();
  // Abandons the level: arrow away, targets and effects removed, touch off.
  void StopGame();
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
