// One headless frame of the whole game while the arrow flies through the busiest levels: the
// targets' motions, the trigger sweep of the arrow against every target and the boundary, the
// hits, the screens and the null renderer. Each attempt flies a long weave over the field;
// when it ends (or meets a bomb) the level restarts outside the timing.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "game/scene/GameScene.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

game::PathPoints Weave() {
  auto points = std::make_shared<std::vector<engine::Vec3>>();
  for (int i = 0; i < 240; ++i) {
    float t = static_cast<float>(i);
    points->push_back({10.0f + 8.0f * std::sin(t * 0.15f), 0.5f,
                       6.0f + 32.0f * (0.5f - 0.5f * std::cos(t * 0.02f))});
  }
  return points;
}

void BM_FlightFrame(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  engine::Scene scene;
  game::GameScene game = game::BuildGameScene(scene);
  scene.RunFrame(kDt);
  game::GameManager& gm = *game.gameManager;
  game::Arrow& arrow = *gm.player->arrow;
  const game::PathPoints weave = Weave();

  auto restart = [&] {
    gm.StopGame();
    scene.RunFrame(kDt);
    game.dataManager->gameLevel = level;
    gm.StartGame();
    gm.SetEnableTouch(false);
    scene.RunFrame(kDt);
    arrow.Shoot(std::make_shared<std::vector<engine::Vec3>>(*weave));
  };
  auto flying = [&] {
    return arrow.object().activeFlag() &&
           (arrow.corutine_ShootingArrow || arrow.corutine_FinalShootArrow);
  };

  long attempts = 0;
  restart();
  for (auto _ : state) {
    if (!flying()) {
      state.PauseTiming();
      restart();
      ++attempts;
      state.ResumeTiming();
    }
    scene.RunFrame(kDt);
  }
  state.counters["attempts"] = static_cast<double>(attempts);
  state.counters["objects"] = scene.ObjectCount();
}
BENCHMARK(BM_FlightFrame)->Arg(36)->Arg(52)->Arg(71)->Arg(87)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
