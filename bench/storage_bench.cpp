// The progress store's costs: a level start writes all 90 progress values; the end of that
// frame writes the file (temporary file, fsync, link, rename, fsync of the directory); the
// next start reads and checks it.
#include <benchmark/benchmark.h>

#include "engine/core/Scene.h"
#include "engine/storage/EntryFile.h"
#include "engine/storage/SecurePrefs.h"
#include "game/progress/DataManager.h"
#include "tests/support/TempDir.h"

namespace {

engine::EntryMap Progress() {
  engine::EntryMap m{{"gameLevel", int32_t{41}}, {"soundOn", true}};
  for (int i = 0; i < 88; ++i) m["levelData" + std::to_string(i)] = int32_t{i % 3};
  return m;
}

const engine::EntryTagger& Tagger() {
  static const engine::EntryTagger t(std::vector<uint8_t>(32, 1));
  return t;
}

void BM_EncodeProgressFile(benchmark::State& state) {
  engine::EntryMap m = Progress();
  for (auto _ : state) benchmark::DoNotOptimize(engine::EncodeEntryFile(m, Tagger()));
}
BENCHMARK(BM_EncodeProgressFile);

void BM_ParseAndVerifyProgressFile(benchmark::State& state) {
  std::string file = engine::EncodeEntryFile(Progress(), Tagger());
  for (auto _ : state) benchmark::DoNotOptimize(engine::ParseEntryFile(file, Tagger()));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * file.size()));
}
BENCHMARK(BM_ParseAndVerifyProgressFile);

// SaveData itself: 90 values into the store's memory (unchanged values make no save).
void BM_DataManagerSaveData(benchmark::State& state) {
  engine::Scene scene;
  auto* d = scene.CreateObject("DataManager")->Add<game::DataManager>();
  int n = 0;
  for (auto _ : state) {
    d->gameLevel = ++n % 88;
    d->SaveData();
  }
}
BENCHMARK(BM_DataManagerSaveData);

// One durable save of the progress file on the build machine's disk.
void BM_DurableSaveToDisk(benchmark::State& state) {
  testing_support::TempDir tmp;
  engine::SecurePrefs prefs(tmp.path());
  for (const auto& entry : Progress()) prefs.SetInt(entry.first, 1);
  int n = 0;
  for (auto _ : state) {
    prefs.SetInt("gameLevel", ++n % 88);
    prefs.Save();
  }
}
BENCHMARK(BM_DurableSaveToDisk)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_OpenStoreAndLoad(benchmark::State& state) {
  testing_support::TempDir tmp;
  {
    engine::SecurePrefs prefs(tmp.path());
    for (const auto& entry : Progress()) prefs.SetInt(entry.first, 1);
    prefs.Save();
  }
  for (auto _ : state) {
    engine::SecurePrefs prefs(tmp.path());
    benchmark::DoNotOptimize(prefs.GetInt("gameLevel"));
  }
}
BENCHMARK(BM_OpenStoreAndLoad)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
