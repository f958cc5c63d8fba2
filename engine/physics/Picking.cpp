#include "engine/physics/internal/Picking.h"

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

namespace engine {

namespace {

void Send(SceneObject& object, bool down) {
  for (size_t i = 0; i < object.components().size(); ++i) {
    Component* c = object.components()[i].get();
    if (!c->takesPart()) continue;
    if (down) {
      c->OnPress();
    } else {
      c->OnRelease();
    }
  }
}

}  // namespace

Picking::Picking(Scene& scene) : scene_(scene) { scene.AddStep(FramePhase::Pointer, this); }

void Picking::Step(FramePhase) {
  const Input* input = scene_.FindSystem<Input>();
  if (!input) return;
  if (input->pointerPressedThisFrame()) {
    pressed_.Reset();
    const Camera* camera = Camera::Primary(scene_);
    const Physics* physics = scene_.FindSystem<Physics>();
    RaycastHit hit;
    if (!input->pointerConsumed() && camera && physics &&
        physics->Raycast(camera->ScreenPointToRay(input->touchPosition()), camera->farClipPlane,
                         &hit)) {
      pressed_.Reset(hit.collider);
      Send(hit.collider->object(), true);
    }
  }
  if (input->pointerReleasedThisFrame()) {
    Collider* c = pressed_.Get();
    pressed_.Reset();
    if (c) Send(c->object(), false);
  }
}

}  // namespace engine
