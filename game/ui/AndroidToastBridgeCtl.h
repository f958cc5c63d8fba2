#pragma once
// Short Android toast messages through the engine's bridge to the Android runtime. Outside
// Android there is no activity, so ShowToast and HideToast do nothing.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/platform/AndroidBridge.h"

namespace engine {
class Scene;
}

namespace game {

class AndroidToastBridgeCtl : public engine::Cloneable<AndroidToastBridgeCtl> {
 public:
  engine::JavaRef currentActivity;
  engine::JavaRef bridgePlayer;  // the engine's player class
  engine::JavaRef context;       // the activity's application context
  engine::JavaRef toast;         // the toast made last; only touched on the UI thread
  // The one created last in the current scene (or in `scene`).
  static AndroidToastBridgeCtl* instance();
  static AndroidToastBridgeCtl* instance(const engine::Scene& scene);

  // Gathers the activity and its context once; references already set are kept.
  void OnCreate() override;

  void ShowToast(const std::string& message);
  // Cancels the toast made last, if any.
  void HideToast();

 private:
  std::shared_ptr<engine::AndroidBridge> Bridge() const;
};

}  // namespace game
