#include "game/scene/TargetHits.h"

#include <memory>

#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "game/targets/Bomb.h"
#include "game/targets/Enemy.h"
#include "game/targets/Fat.h"
#include "game/targets/Mars.h"

namespace game {

namespace {

using engine::Color;
using engine::SceneObject;

constexpr Color kReducedColor = Color::Hex(0x2e7bff);  // the fat target's blue once reduced

std::shared_ptr<engine::Material> ReducedGlow() {
  auto m = std::make_shared<engine::Material>(engine::Shader::Find("Standard"));
  m->name = "MGGlowCubeSel";
  m->SetColor(kReducedColor * 0.35f);
  m->SetEmissionColor(kReducedColor * 0.9f);
  return m;
}

template <typename T>
T* Attach(SceneObject* target, SceneObject* fxDestroy) {
  if (!target) return nullptr;
  T* hit = target->AddComponent<T>();
  hit->FXdestroy.Reset(fxDestroy);
  return hit;
}

}  // namespace

void AttachTargetHits(engine::Scene& scene, EnemyCreator& creator) {
  SceneObject* fxDestroy = scene.CreateTemplate("FXdestroy");

  Attach<Enemy>(creator.enemyPrefabs.Get(), fxDestroy);
  Attach<Bomb>(creator.bombPrefabs.Get(), fxDestroy);
  if (Fat* fat = Attach<Fat>(creator.fatPrefabs.Get(), fxDestroy)) {
    fat->MGGlowCubeSel = ReducedGlow();
    fat->vfx_reduce.Reset(scene.CreateTemplate("vfx_reduce"));
    fat->blueIdleEffect.Reset(scene.CreateTemplate("blueIdleEffect"));
  }
  if (SceneObject* mars = creator.marsPrefabs.Get()) {
    Attach<Mars>(mars, fxDestroy);
    if (SceneObject* moons = mars->FindChild("marsCube")) {
      for (const auto& moon : moons->children()) Attach<Enemy>(moon.get(), fxDestroy);
    }
  }
}

}  // namespace game
