#include "game/scene/EffectsAuthoring.h"

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshDraw.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/effects/ElasticEffect.h"
#include "game/effects/GlitchBurst.h"
#include "game/effects/GlitchCameraShader.h"
#include "game/effects/UIGradient.h"
#include "game/play/Arrow.h"
#include "game/play/PlayState.h"
#include "game/play/Player.h"
#include "game/scene/EffectTemplates.h"
#include "game/ui/UIManager.h"

namespace game {

using engine::Color;

constexpr int kTailBeads = 5;
constexpr float kBeadSize = 0.28f;        // world units
constexpr float kTailSpacing = 0.3f;      // world units between beads
constexpr float kTailElasticity = 10.0f;  // degrees per world unit of sideways motion

namespace {

// The camera image tears for a moment, tinted toward the explosion's magenta.
void AuthorGlitchBurst(engine::SceneObject& camera, Arrow* arrow) {
  auto* glitch = camera.Add<GlitchCameraShader>();
  glitch->GlitchInterval = 0.15f;  // no shorter than the burst: it glitches throughout
  glitch->GlitchRate = 0.85f;
  glitch->WhiteNoiseIntensity = 0.7f;
  glitch->WaveNoiseIntensity = 0.6f;
  glitch->RGBShiftIntensity = 2.2f;
  glitch->GlitchTint = {1.0f, 0.55f, 0.95f, 1.0f};
  camera.Add<GlitchBurst>()->duration = 0.6f;
  if (arrow && arrow->vfx_arrowDestroy) {
    arrow->vfx_arrowDestroy->Add<GlitchBurstOnSpawn>();
  }
}

// Glowing beads behind the arrow's shaft that swing out on turns and spring back. The chain
// runs along its root's +y (the root turned to point backwards), so sideways motion bends it
// in the plane of flight. The beads nest, and a segment measures its motion in its own scale:
// all beads have one world size, so the elasticity is simply scaled by it.
void AuthorElasticTail(engine::Scene& scene, engine::SceneObject& body) {
  engine::SceneObject* tail = scene.CreateObject("elasticTail", &body);
  tail->transform.SetLocalPosition({0, 0, -1.1f});
  tail->transform.SetLocalRotation(engine::AngleAxis(-90.0f, {1, 0, 0}));
  engine::SceneObject* parent = tail;
  for (int i = 0; i < kTailBeads; ++i) {
    engine::SceneObject* bead = scene.CreateObject("bead", parent);
    bead->transform.SetLocalPosition({0, i == 0 ? 0.0f : kTailSpacing / kBeadSize, 0});
    bead->transform.SetLocalScale(engine::Vec3(i == 0 ? kBeadSize : 1.0f));
    // Fading toward the end, so the tail tapers in light.
    auto glow = std::make_shared<engine::Material>(engine::ShaderLibrary::Get("Mesh/Lit"));
    glow->name = "elasticTailGlow";
    const float light = 0.9f - 0.15f * static_cast<float>(i);
    glow->SetColor(colors::kArrow * 0.4f);
    glow->SetEmissionColor(colors::kArrow * light);
    auto* r = bead->Add<engine::MeshDraw>();
    r->mesh = engine::Mesh::Sphere();
    r->material = glow;
    parent = bead;
  }
  auto* elastic = tail->Add<ElasticEffect>();
  elastic->elasticity = kTailElasticity * kBeadSize;
  elastic->slackness = 0.2f;
}

void TextGradient(engine::SceneObject* o, Color top, Color bottom) {
  if (!o || !o->Find<engine::Text>()) return;
  auto* g = o->Add<UITextGradient>();
  g->m_color1 = top;
  g->m_color2 = bottom;
}

// Lit from above: the frame keeps its colour at the top and cools toward the bottom.
void ButtonGradient(engine::SceneObject* o) {
  if (!o || !o->Find<engine::Button>()) return;
  auto* g = o->Add<UIGradient>();
  g->m_color1 = Color::White();
  g->m_color2 = {0.55f, 0.62f, 0.95f, 1.0f};
}

}  // namespace

void AuthorEffects(engine::Scene& scene, GameScene& game) {
  if (game.camera) {
    Arrow* arrow = game.play && game.play->player ? game.play->player->arrow.Get() : nullptr;
    AuthorGlitchBurst(game.camera->object(), arrow);
    if (arrow && arrow->obj_arrow) AuthorElasticTail(scene, *arrow->obj_arrow);
  }
  if (!game.uiManager) return;
  engine::SceneObject& ui = game.uiManager->object();
  TextGradient(ui.FindChild("StartMenuCanvas/TitleObject/txt_neo"), Color::White(),
               {0.75f, 0.35f, 1.0f, 1.0f});
  TextGradient(ui.FindChild("ResultCanvas/clear/txt_clear"), Color::White(),
               {1.0f, 0.55f, 0.3f, 1.0f});
  TextGradient(ui.FindChild("ResultCanvas/fail/txt_fail"), {1.0f, 0.8f, 0.8f, 1.0f},
               {0.7f, 0.2f, 0.6f, 1.0f});
  for (const char* button :
       {"StartMenuCanvas/btn_start", "StartMenuCanvas/btn_level", "ResultCanvas/btn_nextLevel",
        "ResultCanvas/btn_nextLevelAds", "ResultCanvas/btn_restart", "ResultCanvas/btn_goMain"}) {
    ButtonGradient(ui.FindChild(button));
  }
}

}  // namespace game
