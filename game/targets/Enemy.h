#pragma once
// The plain target, and the base of the other three kinds (Bomb, Fat, Mars). Every target
// template has its body as child 0 and a child "Effects" holding the idle effect "idleEf";
// its trigger collider sits on the template's root. A plain target is destroyed by the
// arrow's first touch.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace game {

class Enemy : public engine::Cloneable<Enemy> {
 public:
  engine::Handle<engine::SceneObject> cube;       // the body: child 0
  engine::Handle<engine::SceneObject> idleEf;     // the idle effect under "Effects"
  engine::Handle<engine::SceneObject> FXdestroy;  // destruction effect template, authored
  engine::Handle<engine::SceneObject> effects;    // the child "Effects"

  void OnCreate() override;
  // Starts the idle effect from its beginning.
  void OnFirstFrame() override;
  void OnOverlapBegin(engine::Collider& other) override;

  // Hides the body and idle effect, leaves the destruction effect in the effect group,
  // destroys the target at the end of the frame and shakes the camera.
  void DestroyBlock();

 protected:
  static bool IsArrow(const engine::Collider& other);
  // A camera shake of the length every hit uses.
  static void Shake();
  // A bomb's touch: shake, the arrow blows up (the level fails), and the sound.
  static void ExplodeArrow();
};

}  // namespace game
