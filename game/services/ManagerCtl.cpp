#include "game/services/ManagerCtl.h"

#include "engine/core/SceneObject.h"

namespace game {

engine::Handle<ManagerCtl> ManagerCtl::instance;

void ManagerCtl::OnCreate() {
  if (del.empty()) {
    engine::Handle<ManagerCtl> self(this);
    del.Add([self] {
      if (self) self->ManagerDone();
    });
  }
  if (!instance) instance.Reset(this);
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
