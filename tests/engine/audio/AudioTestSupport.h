#pragma once
// Small helpers for the audio tests: clips of known samples and a scene with its silent device.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace engine::test {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFramesPerStep = 800;  // 1/60 s at 48 kHz

// A mono clip holding one value throughout: the mix shows its gain directly.
inline std::shared_ptr<AudioClip> ConstantClip(float value, int frames, int frequency = 48000) {
  return AudioClip::Create("constant", 1, frequency, std::vector<float>(frames, value));
}

// A mono clip whose frame i holds (i + 1) / frames: every position can be told apart.
inline std::shared_ptr<AudioClip> RampClip(int frames) {
  std::vector<float> s(frames);
  for (int i = 0; i < frames; ++i) s[i] = static_cast<float>(i + 1) / frames;
  return AudioClip::Create("ramp", 1, 48000, std::move(s));
}

inline float Peak(const std::vector<float>& interleaved, int channel) {
  float peak = 0.0f;
  for (size_t i = channel; i < interleaved.size(); i += 2) {
    peak = std::max(peak, std::abs(interleaved[i]));
  }
  return peak;
}

struct AudioScene {
  Scene scene;
  AudioSystem& audio = scene.System<AudioSystem>();
  SilentAudioDevice& device = *audio.silentDevice();

  AudioScene() { device.SetMixing(true); }  // these tests read the samples

  AudioSource* Source(std::shared_ptr<AudioClip> clip, const char* name = "source") {
    auto* s = scene.CreateObject(name)->Add<AudioSource>();
    s->clip = std::move(clip);
    return s;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene.RunFrame(kFrame);
  }
  const std::vector<float>& Block() const { return device.lastBlock(); }
  float Left(int frame) const { return Block()[2 * frame]; }
  float Right(int frame) const { return Block()[2 * frame + 1]; }
};

}  // namespace engine::test
