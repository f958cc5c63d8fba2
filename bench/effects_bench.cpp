// The visual effects' per-frame costs: the gradient mesh effects over a widget's vertices (with
// the heap allocations each call makes, which should be none), a text rebuilt every frame with
// its gradient (what SetDirty costs), and one step of an elastic chain.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/UiRect.h"
#include "game/effects/ElasticEffect.h"
#include "game/effects/UICornersGradient.h"
#include "game/effects/UIGradient.h"

namespace {
std::atomic<long> g_allocations{0};
}  // namespace

// Counts every heap allocation of the program; malloc and free underneath on purpose.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

// A quad mesh of `vertices` vertices spread over a 400 x 100 widget.
engine::UiVertexList Quads(int vertices) {
  engine::UiVertexList v(static_cast<size_t>(vertices));
  for (int i = 0; i < vertices; ++i) {
    v[i].position = {static_cast<float>(i % 400), static_cast<float>((i / 4) % 100), 0};
    v[i].color = {200, 180, 160, 255};
  }
  return v;
}

template <typename Effect>
void RunEffect(benchmark::State& state, Effect& effect) {
  engine::UiVertexList mesh = Quads(static_cast<int>(state.range(0)));
  long allocations = 0;
  for (auto _ : state) {
    const long before = g_allocations.load(std::memory_order_relaxed);
    effect.RewriteVertices(mesh);
    allocations += g_allocations.load(std::memory_order_relaxed) - before;
    benchmark::DoNotOptimize(mesh.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.counters["allocations_per_call"] =
      static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

// The widget-wide effects read the widget's rect: they sit on a real image.
template <typename Effect>
void BM_WidgetGradient(benchmark::State& state) {
  engine::Scene scene;
  engine::Canvas* canvas = engine::CreateCanvas(scene, "Canvas");
  engine::Image* img = engine::CreateImage(scene, "img", &canvas->object());
  img->uiRect()->Place({0.5f, 0.5f}, {0, 0}, {400, 100});
  auto* effect = img->object().Add<Effect>();
  RunEffect(state, *effect);
}
BENCHMARK(BM_WidgetGradient<game::UIGradient>)->Arg(400)->Arg(4000);
BENCHMARK(BM_WidgetGradient<game::UICornersGradient>)->Arg(400)->Arg(4000);

template <typename Effect>
void BM_TextGradient(benchmark::State& state) {
  Effect effect;
  RunEffect(state, effect);
}
BENCHMARK(BM_TextGradient<game::UITextGradient>)->Arg(400)->Arg(4000);
BENCHMARK(BM_TextGradient<game::UITextCornersGradient>)->Arg(400)->Arg(4000);

// What SetDirty makes a 100-character text pay every frame: the whole rebuild, with and
// without its gradient.
void BM_TextRebuild(benchmark::State& state) {
  engine::Scene scene;
  engine::Canvas* canvas = engine::CreateCanvas(scene, "Canvas");
  std::string line(100, 'a');
  for (size_t i = 0; i < line.size(); ++i) line[i] = static_cast<char>('A' + i % 26);
  engine::Text* text = engine::CreateText(scene, "txt", &canvas->object(), line, 24);
  text->uiRect()->SetExtraSize({2000, 60});
  if (state.range(0)) text->object().Add<game::UITextGradient>()->m_color2 = {1, 0, 0, 1};
  scene.RunFrame(1.0f / 60);
  for (auto _ : state) {
    text->MarkForRebuild();
    benchmark::DoNotOptimize(text->GetMesh().data());
  }
  state.SetLabel(state.range(0) ? "with gradient" : "plain");
}
BENCHMARK(BM_TextRebuild)->Arg(0)->Arg(1);

// One step of a ten-segment chain whose root moves and turns.
void BM_ElasticChainStep(benchmark::State& state) {
  engine::Scene scene;
  engine::SceneObject* root = scene.CreateObject("root");
  engine::SceneObject* parent = root;
  for (int i = 0; i < 10; ++i) {
    parent = scene.CreateObject("segment", parent);
    parent->transform.SetLocalPosition({0, 1, 0});
  }
  auto* effect = root->Add<game::ElasticEffect>();
  float t = 0.0f;
  for (auto _ : state) {
    t += 0.016f;
    root->transform.SetPosition({std::sin(t) * 3.0f, 0, t});
    root->transform.SetRotation(engine::AngleAxis(std::sin(t * 2.0f) * 40.0f, {0, 1, 0}));
    effect->StepSegments();
  }
  state.SetItemsProcessed(state.iterations() * 10);
}
BENCHMARK(BM_ElasticChainStep);

}  // namespace
BENCHMARK_MAIN();
