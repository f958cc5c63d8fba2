/*
 * Registers the scene's first controller, then gathers and initialises the managers on creation;
 * the flag set last lets the first frame run the settings list.
 */
#include "game/services/ManagerCtl.h"

#include "engine/core/PerScene.h"
#include "engine/core/SceneObject.h"

namespace game {

ManagerCtl* ManagerCtl::instance() { return engine::PerScene<ManagerCtl>::Get(); }
ManagerCtl* ManagerCtl::instance(const engine::Scene& scene) {
  return engine::PerScene<ManagerCtl>::Get(&scene);
}

void ManagerCtl::OnCreate() {
  if (del.empty()) {
    // The action holds a handle instead of a bare pointer, so it does nothing once this controller
    // is gone.
    engine::Handle<ManagerCtl> self(this);
    del.Add([self] {
      if (self) self->ManagerDone();
    });
  }
  if (!instance(scene())) engine::PerScene<ManagerCtl>::Set(scene(), this);
  managers.clear();
  for (Manager* m : object().FindAllInChildren<Manager>()) managers.emplace_back(m);
  for (auto& m : managers) {
    if (m) m->Init();
  }
  isSettingOff = true;
}

void ManagerCtl::OnFirstFrame() {
  if (isSettingOff) SettingCanvasValue();
}

}  // namespace game
