#pragma once
// Gathers the Manager components on its object and the active objects below it when created,
// initialises each once, in hierarchy order, and before its first frame runs the canvas
// settings (`del`), whose first action is ManagerDone.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/services/Manager.h"

namespace engine {
class Scene;
}

namespace game {

class ManagerCtl : public engine::Cloneable<ManagerCtl> {
 public:
  // A list of parameterless actions; invoking it runs each in the order added.
  class CanvasSettings {
   public:
    void Add(std::function<void()> action) { actions_.push_back(std::move(action)); }
    bool empty() const { return actions_.empty(); }
    int size() const { return static_cast<int>(actions_.size()); }
    void operator()() const {
      auto now = actions_;  // an action may add more; they run next time
      for (auto& a : now) a();
    }

   private:
    std::vector<std::function<void()>> actions_;
  };

  std::vector<engine::Handle<Manager>> managers;
  bool isSettingOff = false;  // the managers were gathered and initialised
  CanvasSettings del;
  // The first one created in the current scene (or in `scene`).
  static ManagerCtl* instance();
  static ManagerCtl* instance(const engine::Scene& scene);

  void OnCreate() override;
  void OnFirstFrame() override;

  void SettingCanvasValue() { del(); }
  void ManagerDone() {}
};

}  // namespace game
