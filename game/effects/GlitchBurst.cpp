#include "game/effects/GlitchBurst.h"

#include "engine/core/Scene.h"
#include "game/effects/FootageGlitchEffect.h"

namespace game {

engine::Behaviour* GlitchBurst::Glitch() const {
  return object().GetComponent<FootageGlitchEffect>();
}

void GlitchBurst::Awake() {
  if (engine::Behaviour* g = Glitch()) g->SetEnabled(false);
}

void GlitchBurst::Play() {
  if (running_) StopRoutine(running_);
  running_ = StartRoutine(Burst());
}

engine::Routine GlitchBurst::Burst() {
  if (engine::Behaviour* g = Glitch()) g->SetEnabled(true);
  co_await engine::WaitRealSeconds{duration};
  if (engine::Behaviour* g = Glitch()) g->SetEnabled(false);
}

void GlitchBurstOnSpawn::Awake() {
  if (auto* burst = scene().FindComponent<GlitchBurst>()) burst->Play();
}

}  // namespace game
