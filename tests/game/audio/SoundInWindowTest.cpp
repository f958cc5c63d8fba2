// The sound testbed in a real window with SDL's audio device: SDL's disk driver writes what
// would reach the speakers to a file, and the file is checked. Skipped without a display.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/app/Runner.h"
#include "engine/core/Scene.h"
#include "game/audio/SoundDemoScene.h"

namespace game {
namespace {

// RMS of each quarter second of interleaved stereo float samples.
std::vector<double> QuarterSecondLevels(const std::vector<float>& samples) {
  std::vector<double> levels;
  const size_t window = 48000 / 4 * 2;
  for (size_t at = 0; at + window <= samples.size(); at += window) {
    double sum = 0.0;
    for (size_t i = at; i < at + window; ++i) sum += samples[i] * samples[i];
    levels.push_back(std::sqrt(sum / window));
  }
  return levels;
}

TEST(SoundInWindowTest, TheMusicFadesInThroughTheAudioDevice) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
#if defined(__SANITIZE_ADDRESS__)
  // Mesa's GL driver leaks from a library it unloads again, where LeakSanitizer can neither
  // name nor suppress it; the default build runs this test.
  GTEST_SKIP() << "the system GL driver's leaks cannot be suppressed under AddressSanitizer";
#endif
  std::filesystem::path out = std::filesystem::temp_directory_path() /
                              ("flightline-sound-" + std::to_string(::getpid()) + ".raw");
  ::setenv("SDL_AUDIODRIVER", "disk", 1);
  ::setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
  {
    engine::Scene scene;
    BuildSoundDemo(scene);
    engine::WindowedRunner runner;
    if (!runner.Open("sound test", 360, 640)) GTEST_SKIP() << runner.error();
    // The demo starts "Swinging Pants": 2 s of fade-in, then the track at full level.
    runner.Run(scene, -1, [&](long) { return scene.time().unscaledTime < 2.6; });
  }
  ::unsetenv("SDL_AUDIODRIVER");
  ::unsetenv("SDL_DISKAUDIOFILE");

  std::ifstream file(out, std::ios::binary);
  std::vector<float> samples;
  float v;
  while (file.read(reinterpret_cast<char*>(&v), sizeof v)) samples.push_back(v);
  std::filesystem::remove(out);
  std::vector<double> levels = QuarterSecondLevels(samples);
  ASSERT_GE(levels.size(), 8u) << "less than two seconds of output";
  // Rising from near silence to the track's level as the fade-in runs.
  EXPECT_LT(levels[0], levels[7] * 0.5);
  EXPECT_GT(20.0 * std::log10(levels[7]), -30.0);
  for (float s : samples) ASSERT_LE(std::fabs(s), 1.0f);
}

}  // namespace
}  // namespace game
