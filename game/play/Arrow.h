#pragma once
// The arrow: the launcher's first child. It rests 3 units in front of the launcher until a
// shot, then flies the drawn path one point per frame.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Math.h"

namespace game {

class Arrow : public engine::Cloneable<Arrow> {
 public:
  static constexpr engine::Vec3 kRestPosition{0.0f, 0.0f, 3.0f};  // relative to the launcher

  std::vector<engine::Vec3> arrowPaths;  // the points being flown
  engine::Vec3 finalShootDir{0.0f};
  float finalShootMagnitude = 1.5f;  // distance per frame of the final shot
  bool isArrowMoving = false;
  engine::Handle<engine::SceneObject> obj_arrow;         // the visible body: child "obj_arrow"
  engine::Handle<engine::SceneObject> vfx_arrowDestroy;  // explosion template, authored
  engine::RoutineHandle corutine_ShootingArrow;
  engine::RoutineHandle corutine_FinalShootArrow;

  void Awake() override;
  void Start() override;

  // The game-flow controller's calls; virtual so tests can watch their order.
  // Shows or hides the arrow, puts it at rest on the launcher, marks it moving or not.
  virtual void ActiveArrow(bool value);
  // Stops both flight routines; the arrow stays where it is.
  virtual void StopArrowCorutine();
  // The rest position and rotation; clears the path.
  void InitArrowPosition();
};

}  // namespace game
