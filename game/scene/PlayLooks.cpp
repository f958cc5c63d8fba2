/*
 * Builds the visible parts of the shot from simple meshes and glowing materials. Glow makes a
 * material and Part places a mesh with it under a parent; the launcher and arrow looks are put
 * together from these two. The trails for the flight and the drawn path are set up separately on
 * the objects that move, since a trail follows its own object.
 */
#include "game/scene/PlayLooks.h"

#include <memory>

#include "engine/render/Material.h"
#include "engine/render/MeshDraw.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/render/Trail.h"
#include "game/scene/EffectTemplates.h"

namespace game {

namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vec3;

// The base colour is fixed at 0.4 of the given colour, and only the emission varies with the light
// value. That is how the pad (0.18) stays dimmer than its core (0.45), and both dimmer than the
// arrow (1.0).
std::shared_ptr<engine::Material> Glow(const char* name, Color c, float light) {
  auto m = std::make_shared<engine::Material>(engine::ShaderLibrary::Get("Mesh/Lit"));
  m->name = name;
  m->SetColor(c * 0.4f);
  m->SetEmissionColor(c * light);
  return m;
}

// Position, scale and turn are all relative to the parent, so a part moves with the launcher or
// arrow it hangs on. The turn is about the vertical axis only.
SceneObject* Part(engine::Scene& scene, SceneObject& parent, const char* name,
                  const std::shared_ptr<engine::Mesh>& mesh,
                  const std::shared_ptr<engine::Material>& material, Vec3 position, Vec3 scale,
                  float turnDegrees = 0.0f) {
  SceneObject* o = scene.CreateObject(name, &parent);
  o->transform.SetLocalPosition(position);
  o->transform.SetLocalScale(scale);
  o->transform.SetLocalRotation(engine::AngleAxis(turnDegrees, engine::kWorldUp));
  auto* r = o->Add<engine::MeshDraw>();
  r->mesh = mesh;
  r->material = material;
  return o;
}

}  // namespace

void AddLauncherLook(engine::Scene& scene, SceneObject& launcher) {
  SceneObject* look = scene.CreateObject("launcherLook", &launcher);
  auto ring = Glow("launcherGlow", colors::kPath, 0.18f);
  auto core = Glow("launcherCore", colors::kArrow, 0.45f);
  // Below the arrow's flight height, so the arrow never hides under its own pad.
  Part(scene, *look, "pad", engine::Mesh::Sphere(), ring, {0, -0.6f, 0}, {2.6f, 0.2f, 2.6f});
  Part(scene, *look, "core", engine::Mesh::Sphere(), core, {0, -0.4f, 0}, {1.0f, 0.25f, 1.0f});
}

void AddArrowLook(engine::Scene& scene, SceneObject& arrow, SceneObject& obj_arrow) {
  auto body = Glow("arrowGlow", colors::kArrow, 1.0f);
  Part(scene, obj_arrow, "shaft", engine::Mesh::Cube(), body, {0, 0, -0.45f}, {0.22f, 0.22f, 1.3f});
  Part(scene, obj_arrow, "head", engine::Mesh::Cube(), body, {0, 0, 0.3f}, {0.62f, 0.22f, 0.62f},
       45.0f);
  auto* trail = arrow.Add<engine::Trail>();
  trail->time = 0.35f;
  trail->minVertexDistance = 0.05f;
  // Narrows from 0.6 to nothing while the colour fades to zero alpha, so the tail has no hard end.
  trail->SetWidth(0.6f, 0.0f);
  trail->SetColors(colors::kArrow, {colors::kFat.r, colors::kFat.g, colors::kFat.b, 0.0f});
  // Off until the flight begins; otherwise moving the arrow into place would already leave a
  // streak.
  trail->emitting = false;
}

void AddPathLook(SceneObject& recorderTemplate) {
  auto* trail = recorderTemplate.Add<engine::Trail>();
  // Long enough that the whole drawing stays; the recorder goes when the path ends.
  trail->time = 60.0f;
  trail->minVertexDistance = 0.1f;
  trail->SetWidth(0.3f, 0.3f);
  trail->SetColors(colors::kPath, {colors::kPath.r, colors::kPath.g, colors::kPath.b, 0.5f});
}

SceneObject* ArrowExplosionTemplate(engine::Scene& scene) {
  return BurstTemplate(scene, "vfx_arrowDestroy", colors::kBomb, 120, 18.0f, 1.4f, 0.7f);
}

}  // namespace game
