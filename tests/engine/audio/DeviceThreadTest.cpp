// The SDL device mixes on SDL's own audio thread while the main thread plays, changes and stops
// sources. Run under the tsan preset this shows that the two threads only meet safely.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "engine/log/Log.h"
#include "tests/engine/audio/AudioTestSupport.h"

namespace engine::test {
namespace {

TEST(DeviceThread, SourcesPlayAndEndOnSdlsAudioThread) {
  AudioScene a;
  // SDL's dummy driver runs the audio thread in real time without any sound hardware.
  ASSERT_TRUE(a.audio.OpenDevice("dummy"));
  EXPECT_EQ(a.audio.silentDevice(), nullptr);

  auto shortClip = ConstantClip(0.5f, 2400);  // 50 ms
  auto longClip = RampClip(48000);
  std::vector<AudioSource*> sources;
  for (int i = 0; i < 17; ++i) {
    AudioSource* s = a.Source(longClip);
    s->loop = i % 2 == 0;
    s->positional = (i % 3) * 0.5f;
    s->priority = i * 15;
    sources.push_back(s);
  }
  AudioSource* ending = a.Source(shortClip);

  ending->Play();
  const auto start = std::chrono::steady_clock::now();
  double endedAfter = 0.0;
  // Frames back to back for a while: the main thread is always in the middle of sending
  // something when the device thread wakes, which is what gives a race a chance to show.
  // At least 0.3 s of churn; on a loaded machine the device thread may need longer to mix
  // the short clip out, so keep going (up to 10 s) until it has.
  double seconds = 0.0;
  for (int frame = 0; seconds < 0.3 || (ending->isPlaying() && seconds < 10.0); ++frame) {
    // Churn: every command kind, every frame, while the device thread mixes.
    for (size_t i = 0; i < sources.size(); ++i) {
      AudioSource* s = sources[i];
      if ((frame + i) % 7 == 0) s->Play();
      if ((frame + i) % 11 == 0) s->Stop();
      s->volume = 0.5f + 0.5f * std::sin(frame * 0.1f + i);
      s->transform().SetPosition({std::cos(frame * 0.05f) * 3, 0, 1});
    }
    a.audio.SetPaused(frame % 20 < 5);
    a.scene.RunFrame(kFrame);
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!ending->isPlaying() && endedAfter == 0.0) endedAfter = seconds;
  }
  EXPECT_FALSE(ending->isPlaying()) << "the clip ran out on the device thread";
  EXPECT_GE(endedAfter, 0.04) << "it took about the clip's length in real time";
  for (AudioSource* s : sources) a.scene.Destroy(&s->object());
  a.scene.RunFrame(kFrame);
}

TEST(DeviceThread, WhatIsMixedReachesTheDevice) {
  // SDL's disk driver writes the device's output to a file instead of a sound card.
  const std::string file =
      testing::TempDir() + "flightline-disk-audio-" + std::to_string(::getpid());
  ::setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  {
    AudioScene a;
    ASSERT_TRUE(a.audio.OpenDevice("disk"));
    AudioSource* s = a.Source(ConstantClip(0.5f, 48000));
    s->loop = true;
    s->volume = 0.5f;
    s->Play();
    const auto start = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(150)) {
      a.scene.RunFrame(kFrame);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }  // closing the device flushes the file
  std::ifstream in(file, std::ios::binary);
  std::vector<float> samples;
  float f;
  while (in.read(reinterpret_cast<char*>(&f), sizeof f)) samples.push_back(f);
  std::remove(file.c_str());
  ASSERT_GT(samples.size(), 2000u);
  // The mixer's float stereo, as it is: the clip's 0.5 at volume 0.5 in both channels.
  EXPECT_FLOAT_EQ(samples[samples.size() - 2], 0.25f);
  EXPECT_FLOAT_EQ(samples[samples.size() - 1], 0.25f);
}

// A failed open leaves SDL's audio started (stopping it would wait on its device-watching
// thread at every start without sound); the next open still starts afresh with its own driver.
TEST(DeviceThread, AnOpenAfterAFailedOneUsesItsOwnDriver) {
  ::setenv("SDL_DISKAUDIOFILE", "/nonexistent-folder/flightline-disk-audio", 1);
  AudioScene a;
  log::SetStderrEnabled(false);
  EXPECT_FALSE(a.audio.OpenDevice("disk"));
  log::SetStderrEnabled(true);
  ASSERT_NE(a.audio.silentDevice(), nullptr) << "still the silent device";
  ASSERT_TRUE(a.audio.OpenDevice("dummy"));
  EXPECT_EQ(a.audio.silentDevice(), nullptr);
  ::unsetenv("SDL_DISKAUDIOFILE");
}

}  // namespace
}  // namespace engine::test
