// One frame of the render showcase (40 glowing cubes, 10 particle systems of about 50
// particles, 2 trails, bloom): time, draw calls and vertices per frame. The null device counts
// exactly what a window would draw; the GL run needs a display (xvfb-run) and measures Mesa's
// software driver, far slower than a phone's GPU, so read its time as an upper bound.
#include <benchmark/benchmark.h>

#include "engine/app/Runner.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderSystem.h"
#include "testbeds/render/RenderShowcase.h"

namespace {

void Report(benchmark::State& state, engine::Scene& scene) {
  const engine::FrameStats& f = scene.System<engine::RenderSystem>().lastFrame();
  state.counters["draw_calls"] = static_cast<double>(f.drawCalls);
  state.counters["vertices_drawn"] = static_cast<double>(f.verticesDrawn);
  state.counters["vertices_uploaded"] = static_cast<double>(f.verticesUploaded);
  state.counters["bytes_uploaded"] = static_cast<double>(f.bytesUploaded);
}

void BM_RenderShowcaseNullDevice(benchmark::State& state) {
  engine::Scene scene;
  testbeds::BuildRenderShowcase(scene);
  engine::HeadlessRunner runner(scene);
  runner.Run(120);  // particle counts and trails settle
  for (auto _ : state) runner.Frame();
  Report(state, scene);
}
BENCHMARK(BM_RenderShowcaseNullDevice)->Unit(benchmark::kMicrosecond);

void BM_RenderShowcaseGl(benchmark::State& state) {
  engine::WindowedRunner runner;
  if (!runner.Open("render bench")) {
    state.SkipWithError(("no window: " + runner.error()).c_str());
    return;
  }
  engine::Scene scene;
  testbeds::BuildRenderShowcase(scene);
  runner.Run(scene, 120);
  for (auto _ : state) runner.Run(scene, 1);
  Report(state, scene);
}
BENCHMARK(BM_RenderShowcaseGl)->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace

BENCHMARK_MAIN();
