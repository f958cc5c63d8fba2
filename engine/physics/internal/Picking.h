#pragma once
// Pointer presses on colliders (FramePhase::Pointer, after the UI). A press the UI did not
// claim goes to the nearest collider along the main camera's ray through the pointer:
// OnPress on the enabled components of its object. The release of that press goes to
// the same object, wherever the pointer is lifted.
#include "engine/core/Handle.h"
#include "engine/core/SceneSystem.h"
#include "engine/physics/Collider.h"

namespace engine {

class Input;

class Picking : public SceneSystem {
 public:
  explicit Picking(Scene& scene);

  // The collider holding the current press, or nullptr.
  Collider* pressed() const { return pressed_.Get(); }

  void Step(FramePhase phase) override;

 private:
  Scene& scene_;
  const Input* input_ = nullptr;  // the scene's, once it has one
  Handle<Collider> pressed_;
};

}  // namespace engine
