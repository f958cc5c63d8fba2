#pragma once
// Frame clock of one scene. Scaled time drives gameplay; unscaled (real) time drives music fades
// and real-time waits. Headless runs feed a fixed step, so both clocks are repeatable.

namespace engine {

struct Time {
  float frameSeconds = 0.0f;      // scaled seconds of this frame
  float realFrameSeconds = 0.0f;  // real seconds of this frame
  float speed = 1.0f;
  double time = 0.0;      // scaled seconds since the scene started
  double realTime = 0.0;  // real seconds since the scene started
  long frameCount = 0;    // frames begun, the current one included

  // Starts a new frame that lasted `realSeconds`.
  void Advance(float realSeconds) {
    realFrameSeconds = realSeconds;
    frameSeconds = realSeconds * speed;
    time += frameSeconds;
    realTime += realSeconds;
    ++frameCount;
  }
};

}  // namespace engine
