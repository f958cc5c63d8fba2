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
  // Looked up until it exists (a scene's systems last as long as the scene): a lookup by type
  // every frame cost more than the step with no pointer down.
  if (!input_) input_ = scene_.FindSystem<Input>();
  const Input* input = input_;
  if (!input) return;
  // In the order they came: a tap within one step presses and releases, a release of the
  // last press before a new one goes to the last press's collider.
  for (const PointerSample& sample : input->pointerSamples()) {
    if (sample.change == PointerChange::Down) {
      pressed_.Reset();
      const Camera* camera = Camera::Primary(scene_);
      const Physics* physics = scene_.FindSystem<Physics>();
      RaycastHit hit;
      if (!input->pointerConsumed() && camera && physics &&
          physics->Raycast(camera->ScreenPointToRay(sample.position), camera->farClipPlane, &hit)) {
        pressed_.Reset(hit.collider);
        Send(hit.collider->object(), true);
      }
    } else if (sample.change == PointerChange::Up) {
      Collider* c = pressed_.Get();
      pressed_.Reset();
      if (c) Send(c->object(), false);
    }
  }
}

}  // namespace engine
