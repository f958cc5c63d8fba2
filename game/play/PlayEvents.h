#pragma once
// What the play tells the screens above it, at the moment it happens, so that the play never
// sees the screens: the tutorial hand is to show (a level with a hint was built) or to hide (a
// level is being built, the launcher was pressed), and the path was handed to the arrow (the
// in-game screen hides while it flies), and the budget changed (the time bar follows it), and a
// level ended (the online layer sends a clear). One list
// of each a scene, whichever of the play and the screens is made first; the screen controller
// subscribes when it is created. With none subscribed (tests, the solver's scenes) nobody hears.
#include "engine/core/ActionList.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneSystem.h"

namespace game {

class PlayEvents : public engine::SceneSystem {
 public:
  explicit PlayEvents(engine::Scene&) {}
  static PlayEvents& Of(engine::Scene& scene) { return scene.System<PlayEvents>(); }

  engine::ActionList<bool> onPlayTutorial;  // true: show the hand, false: hide it
  engine::ActionList<> onEndPathCreate;     // the arrow took the path (Player::EndPathCreate)
  engine::ActionList<float> onTimeAmount;   // the budget changed: left / full (AddTimeAmount)
  engine::ActionList<bool> onResult;        // a level played ended: cleared or not (EndGame)
};

}  // namespace game
