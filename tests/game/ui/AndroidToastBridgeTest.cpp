/*
 * Runs the toast component against a recording Java bridge and checks both what it asks of Java
 * and when. The bridge goes into the scene's AndroidPlatform first, then the component is added
 * and gathers its activity and context from it. Showing or hiding a toast queues steps on the
 * bridge, and they reach its call list when the test runs the queue. The tests compare that list,
 * with toasts told apart by order of creation. Without a bridge the same calls must leave the
 * component empty, and a last test covers the instance pointer of the game-over canvas.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/platform/AndroidBridge.h"
#include "game/ui/AndroidToastBridgeCtl.h"
#include "game/ui/GameOverCanvasCtl.h"

namespace game {
namespace {

using engine::JavaArgs;
using engine::JavaRef;

// Each call allocates its own int, so two references made here stay distinct although both hold 0.
// The bridge tells the activity, the context and the toasts apart by comparing them.
JavaRef MakeRef() { return JavaRef(std::make_shared<int>(0)); }

// An Android runtime that knows the player class and the toast, writes down every call and
// holds the UI thread's steps until the test runs them.
class RecordingBridge : public engine::AndroidBridge {
 public:
  JavaRef player = MakeRef(), activity = MakeRef(), appContext = MakeRef();
  JavaRef toastClass = MakeRef(), string = MakeRef();
  std::vector<JavaRef> toasts;
  std::vector<std::string> calls;
  std::vector<std::function<void()>> uiThread;

  JavaRef FindClass(const std::string& name) override {
    calls.push_back("class " + name);
    if (name == engine::AndroidPlatform::kPlayerClass) return player;
    if (name == "android.widget.Toast") return toastClass;
    return {};
  }
  // Any other class or field gives an empty reference, so a lookup through the wrong class shows
  // up as a missing activity.
  JavaRef GetStaticObjectField(const JavaRef& cls, const std::string& field) override {
    calls.push_back("static " + field);
    return cls == player && field == "currentActivity" ? activity : JavaRef();
  }
  // The 7 comes back in the "makeText 7" entry, which proves that the duration was read from this
  // field. Any other lookup gives -1 and would show there instead.
  int GetStaticIntField(const JavaRef& cls, const std::string& field) override {
    calls.push_back("static int " + field);
    return cls == toastClass && field == "LENGTH_SHORT" ? 7 : -1;
  }
  // The caller is named by identity: the second toast made logs as "toast1.show", and an object
  // that is neither the activity nor a known toast logs as "toast-1".
  JavaRef Call(const JavaRef& object, const std::string& method, const JavaArgs&) override {
    std::string who = object == activity ? "activity" : "toast" + std::to_string(IndexOf(object));
    calls.push_back(who + "." + method);
    return method == "getApplicationContext" ? appContext : JavaRef();
  }
  JavaRef CallStatic(const JavaRef& cls, const std::string& method, const JavaArgs& args) override {
    EXPECT_TRUE(cls == toastClass);
    EXPECT_EQ(args.size(), 3u);
    EXPECT_TRUE(std::get<JavaRef>(args[0]) == appContext);
    EXPECT_TRUE(std::get<JavaRef>(args[1]) == string);
    calls.push_back(method + " " + std::to_string(std::get<int>(args[2])));
    toasts.push_back(MakeRef());
    return toasts.back();
  }
  // The same reference is returned for whatever text is given, so the text can be checked only in
  // the recorded entry.
  JavaRef NewObject(const std::string& name, const JavaArgs& args) override {
    calls.push_back("new " + name + "(" + std::get<std::string>(args.at(0)) + ")");
    return string;
  }
  // The step is stored and not run, which lets a test see that nothing has reached Java yet.
  void RunOnUiThread(const JavaRef& on, std::function<void()> step) override {
    EXPECT_TRUE(on == activity);
    uiThread.push_back(std::move(step));
  }
  void RunUiThread() {
    // The queue is moved out before the loop, so a step that posts another one adds to the emptied
    // queue and not to the vector being walked. That new step waits for the next run.
    auto steps = std::move(uiThread);
    uiThread.clear();
    for (auto& s : steps) s();
  }

 private:
  int IndexOf(const JavaRef& r) const {
    for (size_t i = 0; i < toasts.size(); ++i) {
      if (toasts[i] == r) return static_cast<int>(i);
    }
    return -1;
  }
};

TEST(AndroidToastBridgeTest, OnTheDesktopThereIsNoActivityAndToastsDoNothing) {
  engine::Scene scene;
  auto* ctl = scene.CreateObject("toast")->Add<AndroidToastBridgeCtl>();
  EXPECT_EQ(AndroidToastBridgeCtl::instance(), ctl);
  EXPECT_FALSE(ctl->bridgePlayer);
  EXPECT_FALSE(ctl->currentActivity);
  EXPECT_FALSE(ctl->context);
  ctl->HideToast();
  ctl->ShowToast("hello");
  ctl->HideToast();
  EXPECT_FALSE(ctl->toast);
}

TEST(AndroidToastBridgeTest, GathersTheActivityAndShowsAndCancelsOnTheUiThread) {
  engine::Scene scene;
  auto bridge = std::make_shared<RecordingBridge>();
  // The bridge has to be in place before the component is added: the checks below read the
  // references without running a frame.
  scene.System<engine::AndroidPlatform>().SetBridge(bridge);
  auto* ctl = scene.CreateObject("toast")->Add<AndroidToastBridgeCtl>();
  EXPECT_TRUE(ctl->currentActivity == bridge->activity);
  EXPECT_TRUE(ctl->context == bridge->appContext);
  EXPECT_EQ(bridge->calls,
            (std::vector<std::string>{std::string("class ") + engine::AndroidPlatform::kPlayerClass,
                                      "static currentActivity", "activity.getApplicationContext"}));
  bridge->calls.clear();

  // Nothing held yet: the cancel step finds no toast.
  ctl->HideToast();
  bridge->RunUiThread();
  EXPECT_TRUE(bridge->calls.empty());

  ctl->ShowToast("level saved");
  EXPECT_TRUE(bridge->calls.empty());  // all of it happens on the UI thread
  bridge->RunUiThread();
  EXPECT_EQ(bridge->calls, (std::vector<std::string>{
                               "class android.widget.Toast", "new java.lang.String(level saved)",
                               "static int LENGTH_SHORT", "makeText 7", "toast0.show"}));
  EXPECT_TRUE(ctl->toast == bridge->toasts[0]);

  bridge->calls.clear();
  // The show and both cancels are queued before any of them runs. They run in that order, so the
  // cancels find toast1 and not the older toast0.
  ctl->ShowToast("again");
  ctl->HideToast();
  ctl->HideToast();
  bridge->RunUiThread();
  // The cancels reach the newest toast, twice: harmless.
  EXPECT_EQ(bridge->calls.back(), "toast1.cancel");
  EXPECT_EQ(bridge->calls[bridge->calls.size() - 2], "toast1.cancel");
}

TEST(AndroidToastBridgeTest, ReferencesSetBeforeCreationAreKept) {
  engine::Scene scene;
  auto bridge = std::make_shared<RecordingBridge>();
  scene.System<engine::AndroidPlatform>().SetBridge(bridge);
  engine::SceneObject* holder = scene.CreateTemplate("toast");
  auto* authored = holder->Add<AndroidToastBridgeCtl>();
  JavaRef mine = MakeRef();
  // The context is set on the template, so the instance starts out with it. The gathering must
  // leave it alone and still fill the empty activity.
  authored->context = mine;
  auto* ctl = scene.Instantiate(*holder)->Find<AndroidToastBridgeCtl>();
  EXPECT_TRUE(ctl->context == mine);
  EXPECT_TRUE(ctl->currentActivity == bridge->activity);
}

TEST(GameOverCanvasCtlTest, RemembersTheInstance) {
  engine::Scene scene;
  auto* ctl = scene.CreateObject("gameOver")->Add<GameOverCanvasCtl>();
  EXPECT_EQ(GameOverCanvasCtl::instance(), ctl);
}

}  // namespace
}  // namespace game
