// Sound in a real window through SDL's audio device: SDL's disk driver writes what would reach
// the speakers to a file, and the file is checked. Skipped without a display.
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
#include "game/scene/GameScene.h"

namespace game {
namespace {

bool CanOpenWindows() {
#if defined(__SANITIZE_ADDRESS__)
  // Mesa's GL driver leaks from a library it unloads again, where LeakSanitizer can neither
  // name nor suppress it; the default build runs these tests.
  return false;
#else
  return std::getenv("DISPLAY") != nullptr;
#endif
}

// Runs the scene that `build` makes in a small window for 2.6 s of real time and returns what
// reached the device: interleaved stereo floats.
template <typename Build>
std::vector<float> HeardInWindow(Build build) {
  std::filesystem::path out = std::filesystem::temp_directory_path() /
                              ("flightline-sound-" + std::to_string(::getpid()) + ".raw");
  ::setenv("SDL_AUDIODRIVER", "disk", 1);
  ::setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
  {
    engine::Scene scene;
    build(scene);
    engine::WindowedRunner runner;
    if (runner.Open("sound test", 360, 640)) {
      runner.Run(scene, -1, [&](long) { return scene.time().realTime < 2.6; });
    } else {
      ADD_FAILURE() << runner.error();
    }
  }
  ::unsetenv("SDL_AUDIODRIVER");
  ::unsetenv("SDL_DISKAUDIOFILE");
  std::vector<float> samples;
  std::ifstream file(out, std::ios::binary);
  float v;
  while (file.read(reinterpret_cast<char*>(&v), sizeof v)) samples.push_back(v);
  std::filesystem::remove(out);
  return samples;
}

// A track fading in over 2 s: near silence at first, the track's level once the fade is done.
void ExpectAFadeIn(const std::vector<float>& samples) {
  std::vector<double> levels;  // RMS of each quarter second
  const size_t window = 48000 / 4 * 2;
  for (size_t at = 0; at + window <= samples.size(); at += window) {
    double sum = 0.0;
    for (size_t i = at; i < at + window; ++i) sum += samples[i] * samples[i];
    levels.push_back(std::sqrt(sum / window));
  }
  ASSERT_GE(levels.size(), 9u) << "less than two and a quarter seconds of output";
  EXPECT_LT(levels[0], levels[8] * 0.5);
  EXPECT_GT(20.0 * std::log10(levels[8]), -30.0);
  for (float s : samples) ASSERT_LE(std::fabs(s), 1.0f);
}

TEST(SoundInWindowTest, TheDemoMusicFadesInThroughTheAudioDevice) {
  if (!CanOpenWindows()) GTEST_SKIP() << "no display, or a sanitizer build";
  // The demo starts "Swinging Pants".
  ExpectAFadeIn(HeardInWindow([](engine::Scene& scene) { BuildSoundDemo(scene); }));
}

TEST(SoundInWindowTest, TheStartMenuPlaysTheBackgroundMusic) {
  if (!CanOpenWindows()) GTEST_SKIP() << "no display, or a sanitizer build";
  ExpectAFadeIn(HeardInWindow([](engine::Scene& scene) { BuildGameScene(scene); }));
}

}  // namespace
}  // namespace game
