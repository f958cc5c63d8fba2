#pragma once
// Frame clock of one scene. Scaled time drives gameplay; unscaled (real) time drives music fades
// and real-time waits. Headless runs feed a fixed step, so both clocks are repeatable.

namespace engine {

struct Time {
  float deltaTime = 0.0f;          // scaled seconds of this frame
  float unscaledDeltaTime = 0.0f;  // real seconds of this frame
  float timeScale = 1.0f;
  double time = 0.0;                 // scaled seconds since the scene started
  double unscaledTime = 0.0;         // real seconds since the scene started
  long frameCount = 0;               // frames begun, the current one included

  // Starts a new frame that lasted `realSeconds`.
  void Advance(float realSeconds) {
    unscaledDeltaTime = realSeconds;
    deltaTime = realSeconds * timeScale;
    time += deltaTime;
    unscaledTime += realSeconds;
    ++frameCount;
  }
};

}  // namespace engine
