/*
 * Turns the bare launcher and arrow into a playable shot and hangs the helper visuals on the game
 * root. AuthorPlay starts from the play state in GameScene, follows its handles to the player and
 * the arrow, and adds colliders, looks and templates to them. The boundary, hint, afterglow,
 * ghost, haptics and last-hit ring are then created by the small functions above it. Templates are
 * passed on through handles on Player and Arrow, so they must be set before the first shot is
 * drawn.
 */
#include "game/scene/PlayAuthoring.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Bloom.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshDraw.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/render/Trail.h"
#include "game/play/ArrowBoundary.h"
#include "game/play/ArrowColliderCtl.h"
#include "game/play/ArrowPath.h"
#include "game/play/PathAfterglow.h"
#include "game/play/PlayState.h"
#include "game/play/Player.h"
#include "game/play/StrokeSounds.h"
#include "game/scene/EffectTemplates.h"
#include "game/scene/PlayLooks.h"
#include "game/scene/TargetHits.h"
#include "game/targets/TargetMeshes.h"
#include "game/ui/GhostArrow.h"
#include "game/ui/HintGuide.h"
#include "game/ui/HitBuzz.h"
#include "game/ui/LastHitFlash.h"

namespace game {

namespace {

// Gives back the template object; AuthorPlay keeps its ArrowPath component in the player's handle.
// The ribbon is added to the template, so it belongs to the recorder and not to the launcher.
engine::SceneObject* RecorderTemplate(engine::Scene& scene) {
  engine::SceneObject* t = scene.CreateTemplate("ArrowPath");
  t->Add<ArrowPath>();
  AddPathLook(*t);
  return t;
}

void AuthorBoundary(engine::Scene& scene) {
  engine::SceneObject* boundary = scene.CreateObject("ArrowBoundary");
  boundary->transform.SetPosition(kBoundaryCentre);
  auto* box = boundary->Add<engine::CollisionBox>();
  box->size = kBoundarySize;
  box->isTrigger = true;
  boundary->Add<ArrowBoundary>();
}

// The hint's guide line: faint, under everything the shot draws, never fading on its own.
void AuthorHint(engine::Scene& scene, engine::SceneObject& gameRoot) {
  engine::SceneObject* hint = scene.CreateObject("hint", &gameRoot);
  auto* line = hint->Add<engine::Trail>();
  // Not emitting, so moving the object draws nothing by itself. The huge time below keeps points
  // from ageing away during play.
  line->emitting = false;
  line->time = 1e9f;
  line->SetWidth(0.35f, 0.35f);
  line->SetColors({0.75f, 0.95f, 1.0f, 0.22f}, {0.75f, 0.95f, 1.0f, 0.22f});
  hint->Add<HintGuide>();
}

// The hint's ghost: a faint copy of the arrow's shape, and the pen that draws the stroke.
void AuthorGhost(engine::Scene& scene, engine::SceneObject& gameRoot) {
  engine::SceneObject* ghost = scene.CreateObject("ghost", &gameRoot);
  auto faint = std::make_shared<engine::Material>(engine::ShaderLibrary::Get("Mesh/Lit"));
  faint->name = "ghostGlow";
  // With a black base, light falling on the ghost adds nothing and only the emission colour shows,
  // so it looks equally faint from every side.
  faint->SetColor(engine::Color::Black());
  faint->SetEmissionColor(engine::Color{0.45f, 0.75f, 0.85f, 1.0f});
  // The parts share one material, so changing it alters the shaft, the head and the dot together.
  auto part = [&](engine::SceneObject* parent, const char* name,
                  const std::shared_ptr<engine::Mesh>& mesh, engine::Vec3 at, engine::Vec3 size,
                  float turn) {
    engine::SceneObject* o = scene.CreateObject(name, parent);
    o->transform.SetLocalPosition(at);
    o->transform.SetLocalScale(size);
    o->transform.SetLocalRotation(engine::AngleAxis(turn, engine::kWorldUp));
    auto* draw = o->Add<engine::MeshDraw>();
    draw->mesh = mesh;
    draw->material = faint;
  };
  engine::SceneObject* body = scene.CreateObject("body", ghost);
  part(body, "shaft", engine::Mesh::Cube(), {0, 0, -0.45f}, {0.16f, 0.16f, 1.3f}, 0.0f);
  // A square block turned 45 degrees about the vertical shows a corner forwards as the tip. Its
  // half diagonal is about 0.35, so it reaches from z = -0.05 to 0.65 and overlaps the shaft,
  // which ends at 0.2.
  part(body, "head", engine::Mesh::Cube(), {0, 0, 0.3f}, {0.5f, 0.16f, 0.5f}, 45.0f);
  engine::SceneObject* pen = scene.CreateObject("pen", ghost);
  part(pen, "dot", engine::Mesh::Sphere(), {0, 0, 0}, {0.45f, 0.1f, 0.45f}, 0.0f);
  ghost->Add<GhostArrow>();
}

// The drawn path's afterglow: the path's own look, fading after the release.
void AuthorPlan(engine::Scene& scene, engine::SceneObject& gameRoot) {
  engine::SceneObject* plan = scene.CreateObject("plan", &gameRoot);
  auto* line = plan->Add<engine::Trail>();
  line->emitting = false;
  line->time = 1e9f;
  line->SetWidth(0.3f, 0.3f);
  plan->Add<PathAfterglow>()->color = colors::kPath;
}

// The ring that flashes out from the level's last target: a thin flat ring, bright white.
void AuthorLastHitFlash(engine::Scene& scene, engine::SceneObject& gameRoot) {
  engine::SceneObject* flash = scene.CreateObject("vfx_lastHit", &gameRoot);
  auto* ring = flash->Add<engine::MeshDraw>();
  ring->mesh = std::make_shared<engine::Mesh>(MakeRing(0.9f, 0.16f, 0.04f));
  auto material = std::make_shared<engine::Material>(engine::ShaderLibrary::Get("Mesh/Lit"));
  material->name = "lastHitRing";
  // No emission is set here; the flash colour is given to LastHitFlash below instead. The material
  // is made for this ring alone, so changing it touches no other object.
  material->SetColor(engine::Color::Black());
  ring->material = material;
  flash->Add<LastHitFlash>()->color = engine::Color::Hex(0xF4FDFF);
}

}  // namespace

void AuthorPlay(engine::Scene& scene, GameScene& game) {
  scene.System<engine::Physics>();
  // The targets, the arrow and the effects glow.
  if (game.camera && !game.camera->object().Find<engine::Bloom>()) {
    game.camera->object().Add<engine::Bloom>()->intensity = 1.4f;
  }
  Player* player = game.play ? game.play->player.Get() : nullptr;
  // Without a player nothing below is built, not even the boundary or the hint; only the bloom
  // above remains.
  if (!player) return;

  AddLauncherLook(scene, player->object());
  player->object().Add<StrokeSounds>();
  auto* launcherBox = player->object().Add<engine::CollisionBox>();
  launcherBox->size = kLauncherColliderSize;
  player->arrowPath.Reset(RecorderTemplate(scene)->Find<ArrowPath>());
  // The parent is the game root, not the launcher, so the launcher's own children aren't
  // disturbed.
  player->arrowPathParentObj.Reset(&game.play->object());

  if (Arrow* arrow = player->arrow.Get()) {
    engine::SceneObject& a = arrow->object();
    a.tag = "Player";
    auto* box = a.Add<engine::CollisionBox>();
    box->size = kArrowColliderSize;
    box->isTrigger = true;
    a.Add<ArrowColliderCtl>();
    // AddArrowLook also adds the trail, so without a body object there is no trail, and the handle
    // set below stays empty.
    if (arrow->obj_arrow) AddArrowLook(scene, a, *arrow->obj_arrow);
    // The arrow found its trail when it was created; the look comes after.
    arrow->trail.Reset(a.Find<engine::Trail>());
    arrow->vfx_arrowDestroy.Reset(ArrowExplosionTemplate(scene));
  }
  AuthorBoundary(scene);
  AuthorHint(scene, game.play->object());
  AuthorPlan(scene, game.play->object());
  AuthorGhost(scene, game.play->object());
  scene.CreateObject("haptics", &game.play->object())->Add<HitBuzz>();
  AuthorLastHitFlash(scene, game.play->object());
  // The hit components go on through the level builder, whose target prefabs were filled in while
  // the game root was built.
  if (EnemyCreator* creator = game.play->enemyCreator.Get()) {
    AttachTargetHits(scene, *creator);
  }
}

}  // namespace game
