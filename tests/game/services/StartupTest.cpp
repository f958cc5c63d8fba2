/*
 * Checks what the start-up components leave behind: window requests, the quit flag, gathered
 * managers and the current music. Timing is the main concern, since some effects happen while a
 * component is added or its object activated and others only in the first frame, so several tests
 * read state on both sides of RunFrame. The last test does the same checks on the complete game
 * scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "game/audio/SoundManager.h"
#include "game/scene/GameScene.h"
#include "game/services/ApplicationSetting.h"
#include "game/services/ManagerCtl.h"
#include "game/services/SystemSetting.h"

namespace game::testing {
namespace {

constexpr float kDt = 1.0f / 60.0f;

TEST(StartupTest, BothResolutionComponentsEndAtTheFirstFrameOnesValues) {
  // Whichever is made first, the creation step of ApplicationSetting runs before the
  // first-frame step of SystemSetting.
  for (bool systemFirst : {false, true}) {
    engine::Scene scene;
    engine::SceneObject* o = scene.CreateObject("settings");
    if (systemFirst) o->Add<SystemSetting>();
    o->Add<ApplicationSetting>();
    if (!systemFirst) o->Add<SystemSetting>();
    const engine::Application& app = scene.application();
    // No frame has run yet, so these are the creation step's values, whichever component was added
    // first.
    EXPECT_EQ(app.requestedWidth(), 720);
    EXPECT_EQ(app.requestedHeight(), 1280);
    EXPECT_FALSE(app.requestedFullScreen());
    scene.RunFrame(kDt);
    EXPECT_EQ(app.requestedWidth(), 1080) << systemFirst;
    EXPECT_EQ(app.requestedHeight(), 1920) << systemFirst;
    EXPECT_TRUE(app.requestedFullScreen()) << systemFirst;
    EXPECT_TRUE(app.resolutionPending());
    EXPECT_EQ(app.targetFrameRate, 60);
  }
}

TEST(StartupTest, QuitSystemQuitsTheApplication) {
  engine::Scene scene;
  auto* system = scene.CreateObject("settings")->Add<SystemSetting>();
  EXPECT_FALSE(scene.application().quitRequested());
  system->QuitSystem();
  EXPECT_TRUE(scene.application().quitRequested());
}

// Init dereferences `journal` unchecked, so the pointer has to be set before a ManagerCtl
// initialises this manager.
class RecordingManager : public engine::Cloneable<RecordingManager, Manager> {
 public:
  std::vector<std::string>* journal = nullptr;
  void Init() override { journal->push_back("Init " + object().name()); }
};

TEST(StartupTest, AManagerCtlWithoutManagersStillFinishesItsSetting) {
  engine::Scene scene;
  auto* ctl = scene.CreateObject("ManagerCtl")->Add<ManagerCtl>();
  // No frame has run at this point: gathering and finishing both happen while the component is
  // added to an active object.
  EXPECT_TRUE(ctl->managers.empty());
  EXPECT_TRUE(ctl->isSettingOff);
  EXPECT_EQ(ctl->del.size(), 1);  // ManagerDone
  EXPECT_EQ(ManagerCtl::instance(), ctl);
  scene.RunFrame(kDt);
  // No manager, so no start-up music was asked for.
  EXPECT_EQ(SoundManager::Instance()->currentMusicName(), "");
}

TEST(StartupTest, ManagersBelowAreInitialisedOnceInHierarchyOrderAndPlayTheStartMusic) {
  engine::Scene scene;
  std::vector<std::string> journal;
  engine::SceneObject* root = scene.CreateObject("ManagerCtl");
  root->SetActive(false);  // author the tree first, as a scene file would
  auto add = [&](const char* name, engine::SceneObject* parent) {
    engine::SceneObject* o = scene.CreateObject(name, parent);
    o->Add<RecordingManager>()->journal = &journal;
    return o;
  };
  add("a", root);
  add("a1", root->FindChild("a"));
  add("b", root)->SetActive(false);  // inactive: not gathered
  add("c", root);
  root->Add<GlobalValueManager>();
  // Added under an inactive root, it does not gather yet, which leaves time to fill `del` and the
  // journal pointers.
  auto* ctl = root->Add<ManagerCtl>();
  ctl->del.Add([&] { journal.push_back("canvas"); });  // authored: no ManagerDone is added
  // This object is active, so its ManagerCtl starts at once and takes the instance while `ctl`,
  // added earlier, still waits for its root.
  auto* second = scene.CreateObject("another")->Add<ManagerCtl>();
  root->SetActive(true);

  // Activation alone runs the Init calls, parent before child; "canvas" is absent because `del` is
  // invoked only in the following frame.
  EXPECT_EQ(journal, (std::vector<std::string>{"Init a", "Init a1", "Init c"}));
  // One on the root plus a, a1 and c; b is skipped.
  EXPECT_EQ(ctl->managers.size(), 4u);  // the GlobalValueManager on the object itself first
  EXPECT_TRUE(ctl->managers[0].Get() == root->Find<GlobalValueManager>());
  EXPECT_EQ(ManagerCtl::instance(), second);  // the first to be created keeps the place
  scene.RunFrame(kDt);
  EXPECT_EQ(journal.back(), "canvas");
  // Still the one authored entry: running the list does not empty it, and an added ManagerDone
  // would make it 2.
  EXPECT_EQ(ctl->del.size(), 1);
  EXPECT_EQ(SoundManager::Instance()->currentMusicName(), Manager::kStartMusic);
}

TEST(StartupTest, TheGameSceneAsksForItsWindowAndStartsOnTheScreensMusic) {
  engine::Scene scene;
  GameScene game = BuildGameScene(scene);
  scene.RunFrame(kDt);
  const engine::Application& app = scene.application();
  // Unlike in the first test, the size is still 720 by 1280 after a frame, with no later
  // full-screen request replacing it.
  EXPECT_EQ(app.requestedWidth(), 720);
  EXPECT_EQ(app.requestedHeight(), 1280);
  EXPECT_FALSE(app.requestedFullScreen());
  EXPECT_EQ(app.targetFrameRate, 60);
  ASSERT_TRUE(game.services.managerCtl);
  EXPECT_TRUE(game.services.managerCtl->managers.empty());
  EXPECT_EQ(SoundManager::Instance()->currentMusicName(), "backgroundMusic");
  EXPECT_TRUE(game.services.adsManager);
  EXPECT_TRUE(game.services.accountManger);
}

}  // namespace
}  // namespace game::testing
