/*
 * Shakes the camera with a routine that DoShake starts and keeps in shakeCoroutine, so that only
 * one started there runs at a time.
 */
#include "game/effects/CameraShake.h"

#include "engine/core/PerScene.h"
#include "engine/core/Scene.h"
#include "game/settings/PlayerSettings.h"

namespace game {

CameraShake* CameraShake::instance() { return engine::PerScene<CameraShake>::Get(); }
CameraShake* CameraShake::instance(const engine::Scene& scene) {
  return engine::PerScene<CameraShake>::Get(&scene);
}

void CameraShake::OnCreate() { engine::PerScene<CameraShake>::Set(scene(), this); }

void CameraShake::DoShake(float duration, float /*magnitude*/) {
  // Reduce motion: the camera stays where it rests.
  if (settings::ReduceMotion(scene())) return;
  if (shakeCoroutine) {
    StopRoutine(shakeCoroutine);
    shakeCoroutine = {};
  }
  shakeCoroutine = StartRoutine(Shake(duration, duration));
}

engine::Routine CameraShake::Shake(float duration, float magnitude) {
  float elapsed = 0.0f;
  while (elapsed < duration) {
    float r = scene().random().Range(-1.0f, 1.0f);
    // Read afresh each frame, so the steps add up instead of swinging round one point; DoShake
    // with 0.15 moves at most 0.15 a frame, and the line after the loop undoes the drift.
    engine::Vec3 p = transform().localPosition();
    transform().SetLocalPosition({p.x + r * magnitude, p.y, p.z});
    elapsed += time().frameSeconds;
    co_await engine::NextFrame{};
  }
  transform().SetLocalPosition(kRestPosition);
}

}  // namespace game
