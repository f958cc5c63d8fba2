/*
 * Switches the glitch component on the same object on for a timed burst, with one routine running
 * at a time.
 */
#include "game/effects/GlitchBurst.h"

#include "engine/core/Scene.h"
#include "game/effects/FootageGlitchEffect.h"
#include "game/settings/PlayerSettings.h"

namespace game {

engine::Component* GlitchBurst::Glitch() const { return object().Find<FootageGlitchEffect>(); }

void GlitchBurst::OnCreate() {
  if (engine::Component* g = Glitch()) g->SetEnabled(false);
}

void GlitchBurst::Play() {
  // Reduce motion: no bursts (the one running ends as it would).
  if (settings::ReduceMotion(scene())) return;
  // Otherwise the older routine would wake mid-burst and switch the glitch off: with 0.45 s
  // bursts, a Play at 0.3 s would end at 0.45 s, not 0.75 s.
  if (running_) StopRoutine(running_);
  running_ = StartRoutine(Burst());
}

engine::Routine GlitchBurst::Burst() {
  if (engine::Component* g = Glitch()) g->SetEnabled(true);
  co_await engine::WaitRealSeconds{duration};
  if (engine::Component* g = Glitch()) g->SetEnabled(false);
}

void GlitchBurstOnSpawn::OnCreate() {
  if (auto* burst = scene().FindComponent<GlitchBurst>()) burst->Play();
}

}  // namespace game
