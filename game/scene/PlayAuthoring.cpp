#include "game/scene/PlayAuthoring.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/play/ArrowBoundary.h"
#include "game/play/ArrowColliderCtl.h"
#include "game/play/ArrowPath.h"
#include "game/scene/TargetHits.h"

namespace game {

namespace {

engine::SceneObject* RecorderTemplate(engine::Scene& scene) {
  engine::SceneObject* t = scene.CreateTemplate("ArrowPath");
  t->AddComponent<ArrowPath>();
  return t;
}

void AuthorBoundary(engine::Scene& scene) {
  engine::SceneObject* boundary = scene.CreateObject("ArrowBoundary");
  boundary->transform.SetPosition(kBoundaryCentre);
  auto* box = boundary->AddComponent<engine::BoxCollider>();
  box->size = kBoundarySize;
  box->isTrigger = true;
  boundary->AddComponent<ArrowBoundary>();
}

}  // namespace

void AuthorPlay(engine::Scene& scene, GameScene& game) {
  scene.System<engine::Physics>();
  Player* player = game.gameManager ? game.gameManager->player.Get() : nullptr;
  if (!player) return;

  auto* launcherBox = player->object().AddComponent<engine::BoxCollider>();
  launcherBox->size = kLauncherColliderSize;
  player->arrowPath.Reset(RecorderTemplate(scene)->GetComponent<ArrowPath>());
  player->arrowPathParentObj.Reset(&game.gameManager->object());

  if (Arrow* arrow = player->arrow.Get()) {
    engine::SceneObject& a = arrow->object();
    a.tag = "Player";
    auto* box = a.AddComponent<engine::BoxCollider>();
    box->size = kArrowColliderSize;
    box->isTrigger = true;
    a.AddComponent<ArrowColliderCtl>();
    arrow->vfx_arrowDestroy.Reset(scene.CreateTemplate("vfx_arrowDestroy"));
  }
  AuthorBoundary(scene);
  if (EnemyCreator* creator = game.gameManager->enemyCreator.Get()) {
    AttachTargetHits(scene, *creator);
  }
}

}  // namespace game
