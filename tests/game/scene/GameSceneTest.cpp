/*
 * Builds the complete game scene with BuildGameScene and checks the wiring that play depends on:
 * objects reachable by name, shared instances, the fit of field, launcher and camera, and progress
 * that carries over into a second scene. The first test inspects the tree as built. The other two
 * run one frame before they read the grid or start a level.
 */
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/storage/Storage.h"
#include "game/builder/EnemyCreator.h"
#include "game/effects/CameraShake.h"
#include "game/play/PlayState.h"
#include "game/play/Player.h"
#include "game/progress/DataManager.h"
#include "game/scene/GameScene.h"
#include "game/ui/UIManager.h"
#include "tests/support/TempDir.h"

namespace game {
namespace {

using engine::Vec3;

void ExpectNear(Vec3 a, Vec3 b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
  EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

TEST(GameSceneTest, TheGameRootHasTheChildrenTheCodeFindsByName) {
  engine::Scene scene;
  GameScene s = BuildGameScene(scene);
  engine::SceneObject& root = s.play->object();
  EXPECT_EQ(root.FindChild("EnemyCreator")->Find<EnemyCreator>(), s.play->enemyCreator.Get());
  for (const char* group : {"group_enemy", "group_bomb", "group_effect"}) {
    // The slash makes this a path, so the groups must stay direct children of EnemyCreator under
    // these exact names.
    engine::SceneObject* g = root.FindChild(std::string("EnemyCreator/") + group);
    ASSERT_NE(g, nullptr) << group;
    // Targets are placed by local position and moved by world position: the frames agree.
    EXPECT_EQ(g->transform.LocalToWorldMatrix(), engine::Mat4(1.0f)) << group;
  }
  engine::SceneObject* launcher = root.FindChild("player");
  ASSERT_NE(launcher, nullptr);
  // The arrow is looked up by index here, so it has to remain the launcher's first child.
  EXPECT_EQ(launcher->GetChild(0)->Find<Arrow>(), s.play->player->arrow.Get());
  EXPECT_NE(launcher->GetChild(0)->FindChild("obj_arrow"), nullptr);
  EXPECT_EQ(s.play->player->arrow->obj_arrow.Get(), launcher->GetChild(0)->FindChild("obj_arrow"));
  EXPECT_NE(root.FindChild("vfx_mainMenu"), nullptr);
  EXPECT_EQ(s.play->enemyCreator->divideGrid.Get(), s.grid.Get());
  EXPECT_EQ(DataManager::instance(), s.dataManager.Get());
  EXPECT_EQ(UIManager::instance(), s.uiManager.Get());
}

TEST(GameSceneTest, TheFieldTheLauncherAndTheCameraFitTogether) {
  engine::Scene scene;
  GameScene s = BuildGameScene(scene);
  scene.RunFrame(1.0f / 60);

  EXPECT_EQ(s.grid->transform().position(), Vec3(0));
  EXPECT_EQ(s.grid->size, 1.0f);
  // 665 is 19 columns by 35 rows, which is what x 1 to 19 and z 5 to 39 give at a spacing of 1.
  // The assert stops the test before points[0], front() and back() are read from a grid of another
  // size.
  ASSERT_EQ(s.grid->points.size(), 665u);

  engine::SceneObject& launcher = s.play->player->object();
  ExpectNear(launcher.transform.position(), kLauncherPosition, "launcher");
  EXPECT_LT(launcher.transform.position().z, s.grid->points[0].z);  // below the first row
  Arrow& arrow = *s.play->player->arrow;
  EXPECT_FALSE(arrow.object().activeFlag());  // put away before its first frame
  ExpectNear(arrow.transform().position(), {10.0f, 0.5f, 4.5f}, "arrow at rest");

  engine::Camera* cam = engine::Camera::Primary(scene);
  ASSERT_EQ(cam, s.camera.Get());
  EXPECT_TRUE(cam->orthographic);
  EXPECT_EQ(cam->orthographicSize, 20.0f);
  EXPECT_EQ(cam->transform().parent()->position(), Vec3(0));
  EXPECT_EQ(cam->transform().localPosition(), kCameraRestPosition);
  // The scene's rest position and the one the shake uses are separate constants that have to
  // agree.
  EXPECT_EQ(cam->transform().localPosition(), CameraShake::kRestPosition);
  ExpectNear(cam->transform().forward(), {0, -1, 0}, "looks straight down");
  ExpectNear(cam->transform().up(), {0, 0, 1}, "screen up is world +z");
  // In the portrait 720 x 1280 screen, z 0..40 spans the height and the grid is inside.
  EXPECT_NEAR(cam->WorldToScreen({10, 0, 0}).y, 0.0f, 1e-2f);
  // An orthographic size of 20 is half the view height, so 40 units cover 1280 pixels, or 32
  // pixels per unit. The 720 pixel width then shows 22.5 units.
  EXPECT_NEAR(cam->WorldToScreen({10, 0, 40}).y, 1280.0f, 1e-2f);
  for (Vec3 corner : {s.grid->points.front(), s.grid->points.back(), Vec3(1, 0, 39), Vec3(19, 0, 5),
                      kLauncherPosition}) {
    Vec3 p = cam->WorldToScreen(corner);
    EXPECT_GT(p.x, 0.0f);
    EXPECT_LT(p.x, 720.0f);
    EXPECT_GT(p.y, 0.0f);
    EXPECT_LT(p.y, 1280.0f);
    EXPECT_GT(p.z, cam->nearClipPlane);
    EXPECT_LT(p.z, cam->farClipPlane);
  }
}

TEST(GameSceneTest, ALevelStartedAfterTheFirstFrameIsPlayedAndResumedNextTime) {
  testing_support::TempDir tmp;
  {
    // The inner block destroys the first scene before the second is built, so progress can reach
    // the second only through the directory.
    engine::Scene scene;
    scene.System<engine::Storage>().SetDirectory(tmp.path());
    GameScene s = BuildGameScene(scene);
    scene.RunFrame(1.0f / 60);
    engine::LogCapture log;
    s.dataManager->gameLevel = 5;
    s.play->StartGame();
    EXPECT_FALSE(log.Contains("ERROR::"));  // the grid was ready
    EXPECT_TRUE(s.play->isEnableTouch);
    EXPECT_EQ(s.uiManager->currentMenuState, eMenuState::inGame);
    EXPECT_FALSE(s.play->vfx_mainMenu->activeFlag());
    EXPECT_TRUE(s.play->player->arrow->object().activeFlag());
    s.play->EndGame(true);
    // Runs a frame after the result so that the storage is written before the scene goes away.
    scene.RunFrame(1.0f / 60);
  }
  engine::Scene scene;
  // The directory has to be set before the build, because the saved progress is checked below
  // without running a frame.
  scene.System<engine::Storage>().SetDirectory(tmp.path());
  GameScene s = BuildGameScene(scene);
  EXPECT_EQ(s.dataManager->gameLevel, 5);
  // Winning level 5 marks it 2, cleared, and raises level 6 to 1, open.
  EXPECT_EQ(s.dataManager->levelData[5], 2);
  EXPECT_EQ(s.dataManager->levelData[6], 1);
}

}  // namespace
}  // namespace game
