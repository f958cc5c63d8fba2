// What the screens cost: building all four with their pictures (copied from the build's bake,
// once, at start; painting them in code is measured apart),
// a headless frame of the game scene on each screen (the layout of every canvas, hidden ones
// included, and the draw list of the shown one), and refreshing the stage list.
#include <benchmark/benchmark.h>

#include "engine/assets/Assets.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/ui/UiSystem.h"
#include "game/progress/DataManager.h"
#include "game/scene/GameScene.h"
#include "game/ui/ScreenSprites.h"
#include "game/ui/StageCanvas.h"
#include "game/ui/UIManager.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

void BM_BuildGameSceneWithScreens(benchmark::State& state) {
  engine::log::SetStderrEnabled(false);
  for (auto _ : state) {
    engine::Scene scene;
    game::GameScene g = game::BuildGameScene(scene);
    benchmark::DoNotOptimize(g.uiManager.Get());
  }
}
BENCHMARK(BM_BuildGameSceneWithScreens)->Unit(benchmark::kMillisecond);

// Every frame, bar and icon painted into the atlas: what a start without the bake pays.
void BM_PaintScreenSprites(benchmark::State& state) {
  engine::log::SetStderrEnabled(false);
  for (auto _ : state) {
    engine::Scene scene;
    game::ScreenSprites s = game::ScreenSprites::Create(scene.System<engine::UiSystem>(), nullptr);
    benchmark::DoNotOptimize(s.hand.texture);
  }
}
BENCHMARK(BM_PaintScreenSprites)->Unit(benchmark::kMillisecond);

// The same pictures read from the build's bake and copied into the atlas: what a start pays.
void BM_CopyBakedScreenSprites(benchmark::State& state) {
  engine::log::SetStderrEnabled(false);
  for (auto _ : state) {
    engine::Scene scene;
    game::ScreenSprites s = game::ScreenSprites::Create(scene.System<engine::UiSystem>(),
                                                        scene.System<engine::Assets>());
    benchmark::DoNotOptimize(s.hand.texture);
  }
}
BENCHMARK(BM_CopyBakedScreenSprites)->Unit(benchmark::kMillisecond);

// Arg: the screen shown (0 start menu, 1 in game, 2 result, 3 stage select).
void BM_ScreenFrame(benchmark::State& state) {
  engine::log::SetStderrEnabled(false);
  engine::Scene scene;
  game::GameScene g = game::BuildGameScene(scene);
  scene.RunFrame(kDt);
  g.uiManager->ChangeMenu(static_cast<game::eMenuState>(state.range(0)));
  scene.RunFrame(kDt);
  for (auto _ : state) scene.RunFrame(kDt);
}
BENCHMARK(BM_ScreenFrame)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

void BM_SetStageData(benchmark::State& state) {
  engine::log::SetStderrEnabled(false);
  engine::Scene scene;
  game::GameScene g = game::BuildGameScene(scene);
  scene.RunFrame(kDt);
  for (int i = 0; i < 40; ++i) g.dataManager->levelData[static_cast<size_t>(i)] = 2;
  for (auto _ : state) g.uiManager->stageCanvas->SetStageData();
}
BENCHMARK(BM_SetStageData)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
