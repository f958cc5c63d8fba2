#pragma once
// What the level in play and the screens around it share with the flow controller: the time
// budget, whether touch may start a path, the field's parts, the level outside the 88 being
// played, the menu's background effect and the day the start menu offers; and the current
// level's own course (start, restart, stop, end), which the play and whatever runs levels
// (the app, the solver, tests, benchmarks) call. The one concrete kind is GameManager
// (GameManager.h), which only the parts that run the menus and the chain of levels include, so
// a change of the flow rebuilds neither the play nor the screens.
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/levels/CalendarDate.h"
#include "game/play/SingleLevel.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace game {

class EnemyCreator;
class Player;

class PlayState : public engine::Component {
 public:
  // The one of the current scene (or of `scene`), set when the component is created.
  static PlayState* instance();
  static PlayState* instance(const engine::Scene& scene);

  engine::Handle<EnemyCreator> enemyCreator;  // of the child "EnemyCreator" (set by the flow)
  engine::Handle<Player> player;              // of the child "player"; player->arrow
  bool isEnableTouch = false;                 // a press on the launcher may start a path
  float timeAmount = 10.0f;                   // the budget left in this level, never below 0
  float startTimeAmount = 10.0f;              // the full budget; must be greater than 0
  float distMultiValue = 0.02f;               // budget spent per world unit of drawn path
  engine::Handle<engine::SceneObject> vfx_mainMenu;  // active on the start menu only
  engine::Handle<engine::SceneObject> group_enemy;   // its direct children: the targets left
  engine::Handle<engine::SceneObject> group_effect;  // destruction effects
  engine::Handle<engine::SceneObject> group_bomb;    // bombs and spent Mars targets
  // The level outside the 88 being played, if any (SingleLevel.h); dropped on leaving it.
  std::optional<SingleLevel> singleLevel;
  // The date whose daily level the start menu offers; the clock's date when not set.
  std::optional<CalendarDate> dailyDate;

  // Registers this one of the scene and finds the root's children.
  void OnCreate() override;

  CalendarDate DailyDate() const;
  // A kept clear is being watched (SingleLevel::watched): nothing of it is recorded.
  bool watching() const { return singleLevel && singleLevel->watched; }
  // Adds `value` (negative while drawing) to the budget, at least 0, and tells the time bar
  // (PlayEvents::onTimeAmount).
  void AddTimeAmount(float value);
  bool CheckTimeAmountEmpty() const { return timeAmount <= 0.0f; }
  void SetEnableTouch(bool touchAble) { isEnableTouch = touchAble; }

  // Builds and starts the current level: arrow ready, in-game screen, targets, progress
  // saved, budget refilled, touch on.
  virtual void StartGame() = 0;
  // Plays `level` on its own: StartGame with its targets; its clear records nothing of the 88.
  void StartSingleLevel(SingleLevel level);
  // The current level again from the start: its targets and effects removed, then StartGame.
  virtual void RestartLevel() = 0;
  // Abandons the level: arrow away, targets and effects removed, touch off.
  virtual void StopGame() = 0;
  // Ends the level: the level's attempt and best in the stats, the result screen, then for a
  // clear the record and the sound "getStar". A watched clear records nothing.
  virtual void EndGame(bool isClear) = 0;
};

}  // namespace game
