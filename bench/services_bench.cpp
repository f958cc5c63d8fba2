// What the app services cost. The desktop advertising stand-in: painting its pictures (once, at
// the first video), opening a video over the game's result screen, and a headless frame of the
// game scene while the video plays (the clip's animation, its layout and draw list on top of
// the screens). The start-up sign-in: asking the system for the network, and the first frame
// of an AccountManger (the question, then the sign-in handed to its thread).
#include <benchmark/benchmark.h>

#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/platform/DesktopAds.h"
#include "engine/platform/DesktopVideoOverlay.h"
#include "engine/platform/DesktopVideoSprites.h"
#include "engine/platform/Network.h"
#include "engine/ui/UiSystem.h"
#include "game/play/PlayState.h"
#include "game/scene/GameScene.h"
#include "game/services/AccountManger.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr const char* kApp = "ads-app-0000000000000000";
constexpr const char* kUnit = "ads-app-0000000000000000/0000000001";

// With a fresh scene and its UI each time (about 6.5 ms of the figure).
void BM_PaintVideoSprites(benchmark::State& state) {
  engine::log::SetStderrEnabled(false);
  for (auto _ : state) {
    engine::Scene scene;
    auto s = engine::DesktopVideoSprites::Create(scene.System<engine::UiSystem>());
    benchmark::DoNotOptimize(s->plane.texture);
  }
}
BENCHMARK(BM_PaintVideoSprites)->Unit(benchmark::kMillisecond);

// The game scene on its result screen with a video loaded and ready.
struct ResultWithVideo {
  engine::Scene scene;
  game::GameScene game = game::BuildGameScene(scene);
  engine::DesktopAdsSdk* sdk;

  ResultWithVideo() {
    auto made = std::make_shared<engine::DesktopAdsSdk>(
        scene, engine::DesktopAdsSettings{0.0f, 6.0f, {"level skip", 1.0}});
    sdk = made.get();
    scene.System<engine::AdsPlatform>().SetSdk(made);
    sdk->Initialize(kApp);
    scene.RunFrame(kDt);
    game.play->EndGame(false);
    scene.RunFrame(kDt);
  }
  void Open() {
    sdk->video().LoadAd(engine::AdRequest::Builder().Build(), kUnit);
    while (!sdk->video().IsLoaded()) scene.RunFrame(kDt);
    sdk->video().Show();
  }
  // As the close button does; the manager then asks for the next video.
  void Close() {
    sdk->video().overlay()->onClose();
    scene.RunFrame(kDt);
  }
};

// Building the overlay and its clip; the pictures were painted by an earlier video.
void BM_OpenVideo(benchmark::State& state) {
  engine::log::SetStderrEnabled(false);
  ResultWithVideo s;
  s.Open();
  s.Close();
  for (auto _ : state) {
    state.PauseTiming();
    while (!s.sdk->video().IsLoaded()) s.scene.RunFrame(kDt);
    state.ResumeTiming();
    s.sdk->video().Show();
    state.PauseTiming();
    s.Close();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenVideo)->Unit(benchmark::kMicrosecond);

// Arg 0: the result screen alone; 1: with the video playing over it.
void BM_FrameWithVideo(benchmark::State& state) {
  engine::log::SetStderrEnabled(false);
  ResultWithVideo s;
  if (state.range(0)) s.Open();
  long frames = 0;
  for (auto _ : state) {
    s.scene.RunFrame(kDt);
    // Keep it playing: a fresh video each 5 s of frames, before the end card.
    if (state.range(0) && ++frames % 300 == 0) {
      state.PauseTiming();
      s.Close();
      s.Open();
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_FrameWithVideo)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_ReadNetworkReachability(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(engine::ReadNetworkReachability());
}
BENCHMARK(BM_ReadNetworkReachability)->Unit(benchmark::kMicrosecond);

void BM_AccountMangerStart(benchmark::State& state) {
  engine::log::SetStderrEnabled(false);
  for (auto _ : state) {
    state.PauseTiming();
    {
      engine::Scene scene;
      scene.CreateObject("AccountManger")->Add<game::AccountManger>();
      state.ResumeTiming();
      scene.RunFrame(kDt);
      state.PauseTiming();
    }  // the lookup thread is joined with the scene, outside the timing
    state.ResumeTiming();
  }
}
BENCHMARK(BM_AccountMangerStart)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
