#pragma once
// The bridge from native code to the Android runtime's classes and objects. The game asks the
// scene's `AndroidPlatform` for the bridge; on the desktop there is no Android runtime, so the
// default bridge finds no class and every lookup answers empty. A device build (or a test)
// installs a bridge that really talks to the runtime.
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/SceneSystem.h"

namespace engine {

class Scene;

// A reference to an object or class on the Android side; empty when there is none.
class JavaRef {
 public:
  JavaRef() = default;
  explicit JavaRef(std::shared_ptr<const void> ref) : ref_(std::move(ref)) {}
  explicit operator bool() const { return ref_ != nullptr; }
  const void* get() const { return ref_.get(); }
  bool operator==(const JavaRef& o) const { return ref_ == o.ref_; }

 private:
  std::shared_ptr<const void> ref_;
};

// One argument of a call: an object, an int or a string.
using JavaArg = std::variant<JavaRef, int, std::string>;
using JavaArgs = std::vector<JavaArg>;

class AndroidBridge {
 public:
  virtual ~AndroidBridge() = default;
  // The class of that name ("android.widget.Toast"), or empty.
  virtual JavaRef FindClass(const std::string& className) = 0;
  virtual JavaRef GetStaticObjectField(const JavaRef& cls, const std::string& field) = 0;
  virtual int GetStaticIntField(const JavaRef& cls, const std::string& field) = 0;
  // An instance method; the result is empty for a method that returns nothing.
  virtual JavaRef Call(const JavaRef& object, const std::string& method,
                       const JavaArgs& args = {}) = 0;
  virtual JavaRef CallStatic(const JavaRef& cls, const std::string& method,
                             const JavaArgs& args = {}) = 0;
  // Constructs an object of the named class.
  virtual JavaRef NewObject(const std::string& className, const JavaArgs& args = {}) = 0;
  // Hands `step` to the activity's "runOnUiThread" as a runnable; it runs later, there.
  virtual void RunOnUiThread(const JavaRef& activity, std::function<void()> step) = 0;
};

// No Android runtime: no class is found, so no object is ever held and nothing is called.
class DesktopAndroidBridge final : public AndroidBridge {
 public:
  JavaRef FindClass(const std::string&) override { return {}; }
  JavaRef GetStaticObjectField(const JavaRef&, const std::string&) override { return {}; }
  int GetStaticIntField(const JavaRef&, const std::string&) override { return 0; }
  JavaRef Call(const JavaRef&, const std::string&, const JavaArgs&) override { return {}; }
  JavaRef CallStatic(const JavaRef&, const std::string&, const JavaArgs&) override { return {}; }
  JavaRef NewObject(const std::string&, const JavaArgs&) override { return {}; }
  void RunOnUiThread(const JavaRef&, std::function<void()>) override {}
};

// The scene's way to the Android runtime: scene.System<AndroidPlatform>().bridge().
class AndroidPlatform : public SceneSystem {
 public:
  // The engine's player class, which holds the running activity in "currentActivity".
  static constexpr const char* kPlayerClass = "org.flightline.engine.EnginePlayer";

  explicit AndroidPlatform(Scene&) : bridge_(std::make_shared<DesktopAndroidBridge>()) {}
  // Shared, so that steps waiting for the UI thread keep their bridge alive.
  const std::shared_ptr<AndroidBridge>& bridge() const { return bridge_; }
  // Replaces the bridge (a device build, a test); nullptr restores the desktop one.
  void SetBridge(std::shared_ptr<AndroidBridge> bridge) {
    bridge_ = bridge ? std::move(bridge) : std::make_shared<DesktopAndroidBridge>();
  }

 private:
  std::shared_ptr<AndroidBridge> bridge_;
};

}  // namespace engine
