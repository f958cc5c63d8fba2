/*
 * Looks up the player class, its current activity and the application context, each found through
 * the one before. Showing and hiding a toast then post steps to that activity's UI thread, where
 * the toast reference is written and read. Without an activity both return before posting
 * anything.
 */
#include "game/ui/AndroidToastBridgeCtl.h"

#include "engine/core/PerScene.h"
#include "engine/core/Scene.h"

namespace game {

AndroidToastBridgeCtl* AndroidToastBridgeCtl::instance() {
  return engine::PerScene<AndroidToastBridgeCtl>::Get();
}
AndroidToastBridgeCtl* AndroidToastBridgeCtl::instance(const engine::Scene& scene) {
  return engine::PerScene<AndroidToastBridgeCtl>::Get(&scene);
}

std::shared_ptr<engine::AndroidBridge> AndroidToastBridgeCtl::Bridge() const {
  return scene().System<engine::AndroidPlatform>().bridge();
}

void AndroidToastBridgeCtl::OnCreate() {
  engine::PerScene<AndroidToastBridgeCtl>::Set(scene(), this);
  std::shared_ptr<engine::AndroidBridge> bridge = Bridge();
  if (!bridgePlayer) bridgePlayer = bridge->FindClass(engine::AndroidPlatform::kPlayerClass);
  if (!currentActivity && bridgePlayer) {
    currentActivity = bridge->GetStaticObjectField(bridgePlayer, "currentActivity");
  }
  if (!context && currentActivity) {
    context = bridge->Call(currentActivity, "getApplicationContext");
  }
}

void AndroidToastBridgeCtl::ShowToast(const std::string& message) {
  if (!currentActivity) return;
  std::shared_ptr<engine::AndroidBridge> bridge = Bridge();
  // The step runs later on the Android UI thread; it reaches this component only through a
  // handle, so a toast requested just before the component goes away finds nothing to write.
  engine::Handle<AndroidToastBridgeCtl> self(this);
  // Copied here so that the posted step does not read this component's field from the other
  // thread.
  engine::JavaRef ctx = context;
  bridge->RunOnUiThread(currentActivity, [bridge, self, ctx, message] {
    engine::JavaRef toastClass = bridge->FindClass("android.widget.Toast");
    engine::JavaRef text = bridge->NewObject("java.lang.String", {message});
    int length = bridge->GetStaticIntField(toastClass, "LENGTH_SHORT");
    engine::JavaRef made = bridge->CallStatic(toastClass, "makeText", {ctx, text, length});
    // Only the later cancel needs this reference; the toast is shown through the local one, even
    // if the component has gone.
    if (self) self->toast = made;
    bridge->Call(made, "show");
  });
}

void AndroidToastBridgeCtl::HideToast() {
  if (!currentActivity) return;
  std::shared_ptr<engine::AndroidBridge> bridge = Bridge();
  engine::Handle<AndroidToastBridgeCtl> self(this);
  bridge->RunOnUiThread(currentActivity, [bridge, self] {
    // The toast is tested inside the step, not before posting, because one requested just earlier
    // may not have been made when HideToast is called.
    if (self && self->toast) bridge->Call(self->toast, "cancel");
  });
}

}  // namespace game
