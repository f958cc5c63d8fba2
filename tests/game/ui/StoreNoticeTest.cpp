#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/storage/Storage.h"
#include "engine/ui/Text.h"
#include "game/scene/GameScene.h"
#include "game/ui/StoreNotice.h"
#include "game/ui/UIManager.h"
#include "tests/support/TempDir.h"

namespace game {
namespace {

// A data directory whose progress file cannot be read (here it is a directory): the game
// plays on, and the player is told once, over whatever screen is up, for a few seconds.
TEST(StoreNoticeTest, AStoreTroubleIsShownOnceOverTheScreensForAFewSeconds) {
  engine::log::SetStderrEnabled(false);
  testing_support::TempDir tmp;
  {
    engine::SecurePrefs earlier(tmp.path());
    earlier.SetInt("levelData0", 2);
    earlier.Save();
  }
  std::filesystem::remove(tmp.path() / "prefs.dat");
  std::filesystem::create_directories(tmp.path() / "prefs.dat");
  engine::Scene scene;
  scene.System<engine::Storage>().SetDirectory(tmp.path());
  BuildGameScene(scene);
  engine::SceneObject* panel = UIManager::instance()->object().FindChild("NoticeCanvas/notice");
  ASSERT_NE(panel, nullptr);
  StoreNotice* notice = panel->parent()->Find<StoreNotice>();
  ASSERT_NE(notice, nullptr);

  scene.RunFrame(1.0f / 60);
  EXPECT_TRUE(panel->activeInTree());
  EXPECT_EQ(panel->FindChild("txt_notice")->Find<engine::Text>()->text(),
            "saved progress could not be read: progress is not saved");
  for (int frame = 0; frame < 60 * 5; ++frame) scene.RunFrame(1.0f / 60);
  EXPECT_FALSE(panel->activeInTree());
  EXPECT_FALSE(notice->shown());
  engine::log::SetStderrEnabled(true);
}

}  // namespace
}  // namespace game
