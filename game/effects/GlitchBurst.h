#pragma once
// Short bursts of the footage glitch: sits on the camera beside a GlitchCameraShader (or the
// mobile one), keeps it switched off, and switches it on for `duration` seconds of real time
// when asked, so the glitch's material only lives during a burst. GlitchBurstOnSpawn, placed
// on an effect template, asks for a burst whenever a copy of the effect is made.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace game {

class GlitchBurst : public engine::Cloneable<GlitchBurst> {
 public:
  float duration = 0.45f;  // real seconds, so a paused or slowed game still sees it end

  void OnCreate() override;
  // Starts a burst, or restarts the running one from the beginning.
  void Play();
  bool playing() const { return static_cast<bool>(running_); }

 private:
  engine::Component* Glitch() const;
  engine::Routine Burst();
  engine::RoutineHandle running_;
};

class GlitchBurstOnSpawn : public engine::Cloneable<GlitchBurstOnSpawn> {
 public:
  // The first burst of the running scene.
  void OnCreate() override;
};

}  // namespace game
