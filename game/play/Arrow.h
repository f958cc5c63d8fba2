#pragma once
// The arrow: the launcher's first child. It rests 3 units in front of the launcher until a
// shot, then flies the drawn path one recorded point per frame, steering toward the points
// ahead, and after the last point shoots straight on at 1.5 units a frame along the last
// segment. Leaving the field (OutArrow) or touching a bomb (ExplosionArrow) ends the level.
// Its collider carries the tag "Player".
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Math.h"
#include "engine/render/Trail.h"
#include "game/play/ArrowPath.h"

namespace game {

class Arrow : public engine::Cloneable<Arrow> {
 public:
  static constexpr engine::Vec3 kRestPosition{0.0f, 0.0f, 3.0f};  // relative to the launcher
  // A step between points longer than this turns the arrow straight at the next point.
  static constexpr float kSnapDistance = 0.4f;
  static constexpr float kSteerBlend = 0.2f;  // share of the turn taken on shorter steps

  PathPoints arrowPaths = std::make_shared<std::vector<engine::Vec3>>();  // the points flown
  engine::Vec3 finalShootDir{0.0f};
  float finalShootMagnitude = 1.5f;  // distance per frame of the final shot
  bool isArrowMoving = false;        // the final shot goes on while this holds
  bool exploded = false;  // the latest shot ended on a bomb or a planet's body (the result says so)
  engine::Handle<engine::SceneObject> obj_arrow;         // the visible body: child "obj_arrow"
  engine::Handle<engine::SceneObject> vfx_arrowDestroy;  // explosion template, authored
  engine::Handle<engine::Trail> trail;                   // the first trail on or below it
  engine::RoutineHandle corutine_ShootingArrow;
  engine::RoutineHandle corutine_FinalShootArrow;

  Arrow() = default;
  // A copy flies a list of its own.
  Arrow(const Arrow& other);
  void RemapReferences(const engine::CloneMap& map) override;

  void OnCreate() override;
  void OnFirstFrame() override;

  // The game-flow controller's calls; virtual so tests can watch their order.
  // Shows or hides the arrow, puts it at rest on the launcher, marks it moving or not.
  virtual void ActiveArrow(bool value);
  // Stops both flight routines; the arrow stays where it is.
  virtual void StopArrowCorutine();
  // Jumps (never sweeps) to the rest position and rotation; trail off and erased; path cleared.
  void InitArrowPosition();

  // Flies `list` (kept, not copied), starting in this frame.
  void Shoot(const PathPoints& list);
  // The end by leaving the field: cleared exactly when no target is left.
  void OutArrow();
  // The end by a bomb: the level fails, the arrow blows up and is put away.
  void ExplosionArrow();

 private:
  engine::Routine ShootingArrow();
  engine::Routine FinalShootArrow();
};

}  // namespace game
