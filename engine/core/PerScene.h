#pragma once
// "The one" of a kind in a scene (the game's managers): a handle kept with the scene, so each
// scene finds its own, and scenes running side by side on threads never see each other's.
//
//   engine::PerScene<Ui>::Set(scene(), this);   // in the component's OnCreate
//   Ui* ui = engine::PerScene<Ui>::Get();       // in the current scene (Scene::Current)
#include "engine/core/Handle.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneSystem.h"

namespace engine {

template <typename T>
class PerScene {
 public:
  // The one of `scene`, or nullptr (none set, or it was destroyed).
  static T* Get(const Scene* scene) {
    const Slot* slot = scene ? scene->FindSystem<Slot>() : nullptr;
    return slot ? slot->handle.Get() : nullptr;
  }
  static T* Get() { return Get(Scene::Current()); }
  static void Set(Scene& scene, T* value) { scene.System<Slot>().handle.Reset(value); }

 private:
  struct Slot : SceneSystem {
    explicit Slot(Scene&) {}
    Handle<T> handle;
  };
};

}  // namespace engine
