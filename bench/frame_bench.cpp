// One headless frame over 1,000 objects, each with a per-frame component and a running routine;
// and a frame of the whole game idle on its start menu (every screen, widget and effect built,
// nothing moving but the menu's own), goal under 2 us.
#include <benchmark/benchmark.h>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "game/scene/GameScene.h"

namespace {

// Gives an object two kinds of per-frame work, a callback and a resumed coroutine, so the
// benchmark times both.
class Spinner : public engine::Cloneable<Spinner> {
 public:
  float angle = 0.0f;
  int ticks = 0;
  void OnFrame() override { angle += time().frameSeconds * 90.0f; }
  // Never finishes, so it stays pending throughout; without the co_await the loop would spin
  // forever inside one frame.
  engine::Routine Tick() {
    while (true) {
      co_await engine::NextFrame{};
      ++ticks;
    }
  }
};

void BM_HeadlessFrame1000Objects(benchmark::State& state) {
  engine::Scene scene;
  for (int i = 0; i < 1000; ++i) {
    auto* s = scene.CreateObject("o" + std::to_string(i))->Add<Spinner>();
    s->StartRoutine(s->Tick());
  }
  // Run untimed, so work done only in the first frame stays out of the figure.
  scene.RunFrame(1.0f / 60.0f);
  for (auto _ : state) scene.RunFrame(1.0f / 60.0f);
  state.SetLabel("ns per frame");
}
BENCHMARK(BM_HeadlessFrame1000Objects)->Unit(benchmark::kMicrosecond);

void BM_StartMenuIdleFrame(benchmark::State& state) {
  engine::log::SetStderrEnabled(false);
  engine::Scene scene;
  game::GameScene game = game::BuildGameScene(scene);
  for (int i = 0; i < 600; ++i) scene.RunFrame(1.0f / 60.0f);  // the menu's entrance settles
  for (auto _ : state) scene.RunFrame(1.0f / 60.0f);
  state.counters["objects"] = scene.ObjectCount();
}
BENCHMARK(BM_StartMenuIdleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
