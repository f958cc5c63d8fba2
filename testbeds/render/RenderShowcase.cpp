/*
 * Fills a scene with a fixed load for the renderer: a camera looking down on a grid of glowing
 * cubes and spheres, particle effects on the first of them, and flyers that draw trails.
 * BuildRenderShowcase creates it all in one pass, with the amounts taken from ShowcaseCounts.
 * After that Spin and Loop do the moving, once a frame. Colours, sizes and speeds follow from each
 * object's index, so equal counts give the same layout.
 */
#include "testbeds/render/RenderShowcase.h"

#include <cmath>

#include "engine/core/Scene.h"
#include "engine/render/Bloom.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshDraw.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/render/Trail.h"

namespace testbeds {

using namespace engine;

namespace {

// Turns its object slowly about y.
class Spin : public Cloneable<Spin> {
 public:
  float degreesPerSecond = 30.0f;
  // Scaling by the frame's length keeps the speed the same at any frame rate: at 60 frames a
  // second, 30 degrees a second is half a degree a frame.
  void OnFrame() override { transform().Rotate({0, degreesPerSecond * time().frameSeconds, 0}); }
};

// Flies a looping figure over the field, for the trails to follow.
class Loop : public Cloneable<Loop> {
 public:
  Vec3 centre{10, 0.5f, 20};
  Vec2 size{8, 14};
  float speed = 1.0f;
  float phase = 0.0f;
  // The position is worked out from the time and not added up, so it cannot drift. With the
  // default size x runs from 2 to 18 and z from 13 to 27, as size.y is halved.
  void OnFrame() override {
    float t = static_cast<float>(time().time) * speed + phase;
    transform().SetPosition(centre +
                            Vec3(size.x * std::sin(t), 0, size.y * std::sin(2 * t) * 0.5f));
  }
};

// The particles and trails below index this with % 4, the materials by its length. A fifth colour
// would reach the cubes alone until those are changed too.
const Color kNeon[] = {Color::Hex(0xff2bd6), Color::Hex(0x21e6ff), Color::Hex(0xffe14a),
                       Color::Hex(0x4dff7c)};

}  // namespace

void BuildRenderShowcase(Scene& scene, const ShowcaseCounts& counts) {
  // The field camera: above (10, 10, 20), looking straight down, z 0..40 on screen.
  SceneObject* cameraObject = scene.CreateObject("Main Camera");
  cameraObject->tag = "MainCamera";
  cameraObject->transform.SetPosition({10, 10, 20});
  // The view runs along -y, so y cannot serve as the up direction; giving +z makes larger z lie
  // higher on the screen.
  cameraObject->transform.SetRotation(FacingRotation({0, -1, 0}, {0, 0, 1}));
  auto* camera = cameraObject->Add<Camera>();
  // Half the height of the view: 20 either side of z = 20 gives the 0 to 40 above.
  camera->orthographicSize = 20.0f;
  camera->backgroundColor = {0.02f, 0.015f, 0.06f, 1.0f};
  if (counts.bloom) cameraObject->Add<Bloom>()->intensity = 1.5f;

  std::shared_ptr<Shader> standard = ShaderLibrary::Get("Mesh/Lit");
  std::vector<std::shared_ptr<Material>> glow;
  // One material a colour, shared by every cube of that colour, so a change to one shows on all of
  // them.
  for (Color c : kNeon) {
    auto m = std::make_shared<Material>(standard);
    m->SetColor(c * 0.25f);
    m->SetEmissionColor(c * 0.55f);
    glow.push_back(m);
  }
  for (int i = 0; i < counts.cubes; ++i) {
    SceneObject* o = scene.CreateObject("cube " + std::to_string(i));
    // Five columns, eight rows over the field (x 1..19, z 5..39), as levels place them.
    int column = i % 5, row = i / 5;
    // Odd rows are shifted by 2. Cube 7 is column 2 of row 1, so x = 2 + 8 + 2 = 12 and z = 7 +
    // 4.3 = 11.3. Beyond 40 cubes the next row lands at z = 41.4, past the edge of the view.
    o->transform.SetPosition({2.0f + 4.0f * column + (row % 2) * 2.0f, 0.0f, 7.0f + 4.3f * row});
    o->transform.SetLocalScale(Vec3(1.0f + 0.25f * (i % 3)));
    auto* r = o->Add<MeshDraw>();
    r->mesh = i % 5 == 4 ? Mesh::Sphere() : Mesh::Cube();
    r->material = glow[i % glow.size()];
    o->Add<Spin>()->degreesPerSecond = 20.0f + 7.0f * (i % 5);

    // Effects hang on the first cubes, one each, so there are never more of them than cubes.
    if (i < counts.particleSystems) {
      auto* fx = scene.CreateObject("idle", o)->Add<ParticleEmitter>();
      fx->shape = ParticleEmitter::Shape::Sphere;
      fx->radius = 0.6f;
      fx->startLifetime = 1.0f;
      // The rate times the one-second lifetime gives the number alive, which is also the limit set
      // below; a longer lifetime would run into that limit.
      fx->rateOverTime = static_cast<float>(counts.particlesEach);  // ~50 alive at a time
      fx->maxParticles = counts.particlesEach;
      fx->startSpeed = {0.5f, 1.5f};
      fx->startSize = {0.3f, 0.7f};
      fx->startColor = kNeon[i % 4];
      fx->simulationSpace = ParticleEmitter::Space::World;
      fx->colorOverLifetime = Gradient({1, 1, 1, 1}, {1, 1, 1, 0});
      fx->sizeOverLifetime = Curve(1.0f, 0.2f);
    }
  }
  for (int i = 0; i < counts.trails; ++i) {
    SceneObject* o = scene.CreateObject("flyer " + std::to_string(i));
    Loop* loop = o->Add<Loop>();
    // Different phases and speeds keep the flyers from moving as one on the path they share.
    loop->phase = 3.0f * i;
    loop->speed = 0.9f + 0.3f * i;
    auto* trail = o->Add<Trail>();
    trail->time = 0.8f;
    trail->SetWidth(0.8f, 0.0f);
    Color c = kNeon[(i + 1) % 4];
    // Fades the alpha alone and keeps the colour, so the tail does not darken as it thins out.
    trail->SetColors(c, Color{c.r, c.g, c.b, 0.0f});
  }
}

}  // namespace testbeds
