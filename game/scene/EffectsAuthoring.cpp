#include "game/scene/EffectsAuthoring.h"

#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/effects/GlitchBurst.h"
#include "game/effects/GlitchCameraShader.h"
#include "game/effects/UIGradient.h"
#include "game/play/Arrow.h"

namespace game {

using engine::Color;

namespace {

// The camera image tears for a moment, tinted toward the explosion's magenta.
void AuthorGlitchBurst(engine::SceneObject& camera, Arrow* arrow) {
  auto* glitch = camera.AddComponent<GlitchCameraShader>();
  glitch->GlitchInterval = 0.15f;  // no shorter than the burst: it glitches throughout
  glitch->GlitchRate = 0.85f;
  glitch->WhiteNoiseIntensity = 0.7f;
  glitch->WaveNoiseIntensity = 0.6f;
  glitch->RGBShiftIntensity = 1.6f;
  glitch->GlitchTint = {1.0f, 0.55f, 0.95f, 1.0f};
  camera.AddComponent<GlitchBurst>()->duration = 0.45f;
  if (arrow && arrow->vfx_arrowDestroy) {
    arrow->vfx_arrowDestroy->AddComponent<GlitchBurstOnSpawn>();
  }
}

void TextGradient(engine::SceneObject* o, Color top, Color bottom) {
  if (!o || !o->GetComponent<engine::Text>()) return;
  auto* g = o->AddComponent<UITextGradient>();
  g->m_color1 = top;
  g->m_color2 = bottom;
}

// Lit from above: the frame keeps its colour at the top and cools toward the bottom.
void ButtonGradient(engine::SceneObject* o) {
  if (!o || !o->GetComponent<engine::Button>()) return;
  auto* g = o->AddComponent<UIGradient>();
  g->m_color1 = Color::White();
  g->m_color2 = {0.55f, 0.62f, 0.95f, 1.0f};
}

}  // namespace

void AuthorEffects(engine::Scene& scene, GameScene& game) {
  (void)scene;
  if (game.camera) {
    Arrow* arrow = game.gameManager && game.gameManager->player
                       ? game.gameManager->player->arrow.Get()
                       : nullptr;
    AuthorGlitchBurst(game.camera->object(), arrow);
  }
  if (!game.uiManager) return;
  engine::SceneObject& ui = game.uiManager->object();
  TextGradient(ui.FindChild("StartMenuCanvas/TitleObject/txt_neo"), Color::White(),
               {0.75f, 0.35f, 1.0f, 1.0f});
  TextGradient(ui.FindChild("ResultCanvas/clear/txt_clear"), Color::White(),
               {1.0f, 0.55f, 0.3f, 1.0f});
  TextGradient(ui.FindChild("ResultCanvas/fail/txt_fail"), {1.0f, 0.8f, 0.8f, 1.0f},
               {0.7f, 0.2f, 0.6f, 1.0f});
  for (const char* button : {"StartMenuCanvas/btn_start", "StartMenuCanvas/btn_level",
                             "ResultCanvas/btn_nextLevel", "ResultCanvas/btn_nextLevelAds",
                             "ResultCanvas/btn_restart", "ResultCanvas/btn_goMain"}) {
    ButtonGradient(ui.FindChild(button));
  }
}

}  // namespace game
