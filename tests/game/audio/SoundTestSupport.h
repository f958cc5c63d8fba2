#pragma once
// A scene for the sound manager's tests: the build's assets (the synthesised sounds and the
// settings record), in-memory stored settings and the silent audio device.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/storage/Storage.h"
#include "game/audio/SoundManager.h"

namespace game::test {

constexpr float kDt = 1.0f / 60.0f;

struct SoundScene {
  engine::Scene scene;
  engine::LogCapture log;
  engine::AudioSystem& audio = scene.System<engine::AudioSystem>();
  engine::Settings& stored = scene.System<engine::Storage>().settings();

  SoundManager& Manager() { return *SoundManager::Instance(); }
  const std::vector<SoundManager::Sound>& Sounds() { return Manager().sounds(); }
  void Frames(int n, float dt = kDt) {
    for (int i = 0; i < n; ++i) scene.RunFrame(dt);
  }
  // The loudest sample the silent device mixes over the next `n` frames.
  float PeakOver(int n) {
    engine::SilentAudioDevice* device = audio.silentDevice();
    device->ClearRecording();
    device->SetRecording(true);
    Frames(n);
    device->SetRecording(false);
    float peak = 0.0f;
    for (float x : device->recording()) peak = std::max(peak, std::fabs(x));
    return peak;
  }
  // Frames until `done` holds, at most `limit`; the count, or -1.
  template <typename F>
  int FramesUntil(F done, int limit = 600) {
    for (int i = 1; i <= limit; ++i) {
      scene.RunFrame(kDt);
      if (done()) return i;
    }
    return -1;
  }
};

// A quiet sine made in code, `seconds` long.
inline std::shared_ptr<engine::AudioClip> Tone(const std::string& name, float seconds) {
  std::vector<float> samples(static_cast<size_t>(seconds * 48000.0f));
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = 0.2f * std::sin(i * 0.05f);
  return engine::AudioClip::Create(name, 1, 48000, std::move(samples));
}

}  // namespace game::test
