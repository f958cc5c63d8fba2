// What a level start costs the level builder: reading the whole catalogue (once, at program
// start), building the busiest levels into the game scene, and one frame of their motions.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "game/builder/EnemyCreator.h"
#include "game/levels/LevelCatalogueLoader.h"
#include "game/play/PlayState.h"
#include "game/progress/DataManager.h"
#include "game/scene/GameScene.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

void BM_ParseCatalogue(benchmark::State& state) {
  std::ifstream in(game::DefaultLevelCataloguePath());
  std::stringstream text;
  text << in.rdbuf();
  std::string s = text.str();
  for (auto _ : state) {
    game::CatalogueLoad load = game::ParseLevelCatalogue(s, "catalogue.txt");
    benchmark::DoNotOptimize(load);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * s.size()));
}
BENCHMARK(BM_ParseCatalogue)->Unit(benchmark::kMicrosecond);

struct LevelScene {
  engine::Scene scene;
  game::GameScene game = game::BuildGameScene(scene);
  LevelScene() {
    engine::log::SetStderrEnabled(false);
    scene.RunFrame(kDt);
  }
  game::EnemyCreator& creator() { return *game.play->enemyCreator; }
};

// Build, then remove again (the removal takes effect in the frame that follows).
void BM_BuildLevel(benchmark::State& state) {
  LevelScene s;
  s.game.dataManager->gameLevel = static_cast<int>(state.range(0));
  for (auto _ : state) {
    s.creator().CreateEnemy();
    state.PauseTiming();
    s.creator().AllDestoryEnemy();
    s.scene.RunFrame(kDt);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BuildLevel)->Arg(36)->Arg(52)->Arg(71)->Arg(87)->Unit(benchmark::kMicrosecond);

// One headless frame of a built level: turning, motions, triggers, particles, rendering counts.
void BM_LevelFrame(benchmark::State& state) {
  LevelScene s;
  s.game.dataManager->gameLevel = static_cast<int>(state.range(0));
  s.creator().CreateEnemy();
  for (auto _ : state) s.scene.RunFrame(kDt);
}
BENCHMARK(BM_LevelFrame)->Arg(36)->Arg(52)->Arg(71)->Arg(87)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
