/*
 * Assembles the scene in dependency order and returns handles to the parts that later steps and
 * callers need. The progress store comes first, then the grid, camera and screens, and then the
 * game root, whose GameManager is added after its children. AuthorPlay and AuthorEffects run on
 * the partly filled GameScene, so the handles they read must be set before they are called. The
 * level catalogue passes through by shared pointer and ends up in the EnemyCreator.
 */
#include "game/scene/GameScene.h"

#include "engine/render/Camera.h"
#include "game/builder/EnemyCreator.h"
#include "game/builder/EnemyPlane.h"
#include "game/effects/CameraShake.h"
#include "game/flow/GameManager.h"
#include "game/levels/LevelCatalogueLoader.h"
#include "game/play/Arrow.h"
#include "game/play/Player.h"
#include "game/progress/DataManager.h"
#include "game/scene/EffectsAuthoring.h"
#include "game/scene/PlayAuthoring.h"
#include "game/scene/ScreensScene.h"
#include "game/scene/TargetTemplates.h"
#include "game/ui/UIManager.h"

namespace game {

namespace {

engine::SceneObject* MakeChild(engine::Scene& scene, engine::SceneObject* parent, const char* name,
                               engine::Vec3 localPosition = engine::Vec3(0)) {
  engine::SceneObject* o = scene.CreateObject(name, parent);
  o->transform.SetLocalPosition(localPosition);
  return o;
}

engine::Camera* BuildCamera(engine::Scene& scene) {
  engine::SceneObject* rig = MakeChild(scene, nullptr, "CameraRig");
  engine::SceneObject* cam = MakeChild(scene, rig, "Main Camera", kCameraRestPosition);
  cam->tag = "MainCamera";
  // The view direction runs along the y axis, so up has to be given along another axis; with +z,
  // larger z is higher on the screen.
  cam->transform.SetLocalRotation(engine::FacingRotation({0.0f, -1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}));
  auto* camera = cam->Add<engine::Camera>();
  camera->orthographic = true;
  camera->orthographicSize = kCameraHalfHeight;
  camera->nearClipPlane = 0.3f;
  camera->farClipPlane = 100.0f;
  cam->Add<CameraShake>();
  return camera;
}

// Children and their components first: GameManager finds them when it is created.
GameManager* BuildGameRoot(engine::Scene& scene, DivideGrid* grid,
                           std::shared_ptr<const LevelCatalogue> levels) {
  engine::SceneObject* root = MakeChild(scene, nullptr, "GameManager");

  engine::SceneObject* creatorObject = MakeChild(scene, root, "EnemyCreator");
  // The groups exist before EnemyCreator is added to their parent, so they are already there when
  // the component is created.
  for (const char* group : {"group_enemy", "group_bomb", "group_effect"}) {
    MakeChild(scene, creatorObject, group);
  }
  auto* creator = creatorObject->Add<EnemyCreator>();
  creator->divideGrid.Reset(grid);
  creatorObject->Add<EnemyPlane>();
  TargetTemplates templates = BuildTargetTemplates(scene);
  creator->enemyPrefabs = templates.plain;
  creator->bombPrefabs = templates.bomb;
  creator->fatPrefabs = templates.fat;
  creator->marsPrefabs = templates.mars;
  creator->catalogue = std::move(levels);

  engine::SceneObject* launcher = MakeChild(scene, root, "player", kLauncherPosition);
  // The arrow is created before anything else under the launcher, which makes it child 0;
  // AuthorPlay adds the launcher's look later, behind it.
  engine::SceneObject* arrow = MakeChild(scene, launcher, "arrow", Arrow::kRestPosition);
  MakeChild(scene, arrow, "obj_arrow");
  arrow->Add<Arrow>();
  launcher->Add<Player>();

  MakeChild(scene, root, "vfx_mainMenu");
  return root->Add<GameManager>();
}

}  // namespace

GameScene BuildGameScene(engine::Scene& scene) {
  return BuildGameScene(scene, ShippedLevelCatalogue());
}

GameScene BuildGameScene(engine::Scene& scene, std::shared_ptr<const LevelCatalogue> levels) {
  GameScene s;
  // The progress loads first: everything after may read it.
  s.dataManager.Reset(MakeChild(scene, nullptr, "DataManager")->Add<DataManager>());
  auto* grid = MakeChild(scene, nullptr, "DivideGrid")->Add<DivideGrid>();
  grid->size = 1.0f;
  s.grid.Reset(grid);
  s.camera.Reset(BuildCamera(scene));
  s.uiManager.Reset(BuildScreens(scene));
  s.gameManager.Reset(BuildGameRoot(scene, grid, std::move(levels)));
  // AuthorPlay reaches the player, the arrow and the level builder through this handle, and with
  // it unset would stop after the camera's bloom.
  s.play = s.gameManager;
  AuthorPlay(scene, s);
  s.services = BuildServices(scene);
  AuthorEffects(scene, s);
  return s;
}

}  // namespace game
