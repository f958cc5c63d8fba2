/*
 * Builds the target templates from one shared recipe. A Look holds what differs between the kinds,
 * and BuildTarget turns it into a root with trigger box, rotation, body, optional mark and idle
 * sparks. Plain, bomb and fat are one call each; Mars is one call for itself, then one a moon
 * below its marsCube.
 */
#include "game/scene/TargetTemplates.h"

#include <memory>

#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshDraw.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderLibrary.h"
#include "game/targets/KindMark.h"
#include "game/targets/RotateEnemy.h"
#include "game/targets/TargetColors.h"
#include "game/targets/TargetMeshes.h"

namespace game {

namespace {

using engine::Color;
using engine::Scene;
using engine::SceneObject;
using engine::Vec3;

std::shared_ptr<engine::Material> Glow(const char* name, Color c) {
  auto m = std::make_shared<engine::Material>(engine::ShaderLibrary::Get("Mesh/Lit"));
  m->name = name;
  m->SetColor(c * 0.35f);
  m->SetEmissionColor(c * 0.85f);
  return m;
}

// A slow drizzle of sparks of the body's colour, left behind where the target moves.
void AddIdleEffect(SceneObject& idleEf, Color c, float reach) {
  auto* sparks = idleEf.Add<engine::ParticleEmitter>();
  sparks->shape = engine::ParticleEmitter::Shape::Sphere;
  sparks->radius = reach;
  sparks->simulationSpace = engine::ParticleEmitter::Space::World;
  sparks->rateOverTime = 8;
  sparks->startLifetime = {0.8f, 1.4f};
  sparks->startSpeed = {0.1f, 0.35f};
  sparks->startSize = {0.12f, 0.3f};
  sparks->startColor = c;
  sparks->colorOverLifetime = engine::Gradient(Color::White(), {1, 1, 1, 0});
  sparks->sizeOverLifetime = engine::Curve(1.0f, 0.3f);
  // At 8 sparks a second living at most 1.4 seconds, about 11 are alive at once, well under this
  // cap.
  sparks->maxParticles = 40;
}

// What sets one kind apart. bodyScale sizes only the cube child, while colliderWidth is in the
// root's units, so the two can differ: Mars has a 1.4 body in a 1.2 wide box.
struct Look {
  const char* name;
  Color color;
  std::shared_ptr<engine::Mesh> mesh;
  std::shared_ptr<engine::Material> material;
  float bodyScale;
  float colliderWidth;
  std::shared_ptr<engine::Mesh> mark;  // the colour-blind look's
};

// Dark, so it reads against every bright body and in grey alike.
const std::shared_ptr<engine::Material>& MarkMaterial() {
  // Built on the first call and shared by the marks of all kinds, so a change to it shows on every
  // mark.
  static const auto m = [] {
    auto mat = std::make_shared<engine::Material>(engine::ShaderLibrary::Get("Mesh/Lit"));
    mat->name = "kindMark";
    mat->SetColor(Color::Hex(0x05060C));
    mat->SetEmissionColor(Color::Black());
    return mat;
  }();
  return m;
}

// The parts every kind shares. `parent` null: a template root of its own.
SceneObject* BuildTarget(Scene& scene, SceneObject* parent, const Look& look) {
  SceneObject* root =
      parent ? scene.CreateObject(look.name, parent) : scene.CreateTemplate(look.name);
  auto* box = root->Add<engine::CollisionBox>();
  box->isTrigger = true;
  box->size = {look.colliderWidth, kColliderHeight, look.colliderWidth};
  root->Add<RotateEnemy>();

  // Created before Effects, so that the body stays child 0 of the root.
  SceneObject* cube = scene.CreateObject("cube", root);
  cube->transform.SetLocalScale(Vec3(look.bodyScale));
  auto* body = cube->Add<engine::MeshDraw>();
  body->mesh = look.mesh;
  body->material = look.material;
  if (look.mark) {
    // Just above the body's top, in its frame, so it turns and scales with it.
    SceneObject* mark = scene.CreateObject("mark", cube);
    // In the cube's units: under a body scaled 1.4 the mark sits 0.54 * 1.4 = 0.756 above the
    // root's centre.
    mark->transform.SetLocalPosition(Vec3(0, 0.54f, 0));
    auto* draw = mark->Add<engine::MeshDraw>();
    draw->mesh = look.mark;
    draw->material = MarkMaterial();
    mark->Add<KindMark>();
  }

  SceneObject* effects = scene.CreateObject("Effects", root);
  // Effects hangs from the root, not the cube, so the body's scale doesn't reach it and is
  // multiplied in here: a 1.4 body gives a radius of 0.7.
  AddIdleEffect(*scene.CreateObject("idleEf", effects), look.color, 0.5f * look.bodyScale);
  return root;
}

Look PlainLook() {
  // One material for the plain template and all the moons, though this function runs again for
  // each of them.
  static const auto material = Glow("plainGlow", kPlainColor);
  return {"enemy", kPlainColor, engine::Mesh::Cube(), material, 1.0f, 1.0f, PlainMarkMesh()};
}

}  // namespace

TargetTemplates BuildTargetTemplates(Scene& scene) {
  TargetTemplates t;
  t.plain.Reset(BuildTarget(scene, nullptr, PlainLook()));
  t.bomb.Reset(BuildTarget(scene, nullptr,
                           {"bomb", kBombColor, BombBodyMesh(), Glow("bombGlow", kBombColor), 1.0f,
                            1.0f, BombMarkMesh()}));
  t.fat.Reset(BuildTarget(scene, nullptr,
                          {"fat", kFatColor, FatBodyMesh(), Glow("fatGlow", kFatColor),
                           kFatStartScale, kFatStartScale, FatMarkMesh()}));

  SceneObject* mars = BuildTarget(scene, nullptr,
                                  {"mars", kMarsColor, engine::Mesh::Sphere(),
                                   Glow("marsGlow", kMarsColor), 1.4f, 1.2f, MarsMarkMesh()});
  SceneObject* marsCube = scene.CreateObject("marsCube", mars);
  for (Vec3 at : kMoonPositions) {
    SceneObject* moon = BuildTarget(scene, marsCube, PlainLook());
    moon->transform.SetLocalPosition(at);
    // Set on the moon's root, so its body, mark and effects shrink together.
    moon->transform.SetLocalScale(Vec3(kMoonScale));
  }
  t.mars.Reset(mars);
  return t;
}

}  // namespace game
