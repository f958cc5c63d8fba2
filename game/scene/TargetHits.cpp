/*
 * Makes the builder's target templates react to hits: Attach gives a template the hit component of
 * its kind, an idle glow and a destruction burst in its colour. It changes the templates
 * themselves, so it has to run before targets are copied from them. The fat kind also gets its
 * reduced looks.
 */
#include "game/scene/TargetHits.h"

#include <memory>

#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderLibrary.h"
#include "game/builder/EnemyCreator.h"
#include "game/scene/EffectTemplates.h"
#include "game/targets/Bomb.h"
#include "game/targets/Enemy.h"
#include "game/targets/Fat.h"
#include "game/targets/Mars.h"

namespace game {

namespace {

using engine::Color;
using engine::SceneObject;

std::shared_ptr<engine::Material> ReducedGlow() {
  auto m = std::make_shared<engine::Material>(engine::ShaderLibrary::Get("Mesh/Lit"));
  m->name = "MGGlowCubeSel";
  m->SetColor(colors::kReduced * 0.35f);
  m->SetEmissionColor(colors::kReduced * 0.9f);
  return m;
}

// The hit component of kind T on a target template, with its idle glow and its destruction
// effect in the target's colour.
template <typename T>
T* Attach(engine::Scene& scene, SceneObject* target, Color color) {
  // An empty template slot yields nullptr, which lets the fat branch skip its extras.
  if (!target) return nullptr;
  T* hit = target->Add<T>();
  // A target without this child still gets its hit component and burst, only no glow.
  if (SceneObject* idle = target->FindChild("Effects/idleEf")) AddIdleGlow(*idle, color);
  hit->FXdestroy.Reset(BurstTemplate(scene, "FXdestroy", color, 32, 9.0f, 0.9f));
  return hit;
}

}  // namespace

void AttachTargetHits(engine::Scene& scene, EnemyCreator& creator) {
  Attach<Enemy>(scene, creator.enemyPrefabs.Get(), colors::kPlain);
  Attach<Bomb>(scene, creator.bombPrefabs.Get(), colors::kBomb);
  if (Fat* fat = Attach<Fat>(scene, creator.fatPrefabs.Get(), colors::kFat)) {
    fat->MGGlowCubeSel = ReducedGlow();
    fat->vfx_reduce.Reset(BurstTemplate(scene, "vfx_reduce", colors::kReduced, 36, 6.0f, 0.7f));
    fat->blueIdleEffect.Reset(IdleGlowTemplate(scene, "blueIdleEffect", colors::kReduced));
  }
  if (SceneObject* mars = creator.marsPrefabs.Get()) {
    Attach<Mars>(scene, mars, colors::kMars);
    if (SceneObject* moons = mars->FindChild("marsCube")) {
      // Attaching Mars covers only its root, so each moon needs an Enemy of its own.
      for (const auto& moon : moons->children()) Attach<Enemy>(scene, moon.get(), colors::kPlain);
    }
  }
}

}  // namespace game
