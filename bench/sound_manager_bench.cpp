// A frame at the sound limit: 17 looping effects and the music, stepped by the manager and
// mixed by the silent device (a headless frame's whole audio cost). And a burst: nine plays
// of a registered clip in one frame, each making its object and source.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "game/audio/SoundManager.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

void BM_FrameWithSeventeenSoundsAndMusic(benchmark::State& state) {
  engine::log::SetStderrEnabled(false);
  engine::Scene scene;
  scene.System<engine::AudioSystem>();
  const char* names[] = {"buttonClick",     "phaserUp1", "explosion_1", "explosion_2",
                         "explosion_arrow", "getStar",   "click1"};
  for (const char* name : names) game::SoundManager::LoadSound(name);
  game::SoundManager::PlayMusic("backgroundMusic");
  for (int i = 0; i < 17; ++i) game::SoundManager::PlaySound(names[i % 7])->SetLooped(true);
  scene.RunFrame(kDt);
  for (auto _ : state) scene.RunFrame(kDt);
  state.counters["sounds"] = static_cast<double>(game::SoundManager::Instance()->sounds().size());
}
BENCHMARK(BM_FrameWithSeventeenSoundsAndMusic)->Unit(benchmark::kMicrosecond);

void BM_NineRegisteredPlaysInOneFrame(benchmark::State& state) {
  engine::log::SetStderrEnabled(false);
  engine::Scene scene;
  game::SoundManager::LoadSound("explosion_1");
  for (auto _ : state) {
    for (int i = 0; i < 9; ++i) game::SoundManager::PlaySound("explosion_1");
    state.PauseTiming();
    game::SoundManager::StopAllPausableSounds();
    for (int i = 0; i < 10; ++i) scene.RunFrame(kDt);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_NineRegisteredPlaysInOneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
