// The UI's cost per headless frame (layout, pointer routing, draw-list building) on a screen
// the size of the stage list: 88 entries of four widgets each plus 87 link bars in a scroll
// view, and the cost of a text that changes every frame.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/ShapePainter.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"

namespace {

using namespace engine;

constexpr float kDt = 1.0f / 60.0f;

// Plain pointers to objects living in the scene passed to BuildStageScreen, usable only while that
// scene exists.
struct StageScreen {
  Canvas* canvas;
  ScrollView* list;
};

StageScreen BuildStageScreen(Scene& scene) {
  UiSystem& ui = scene.System<UiSystem>();
  // Both sprites are made once, before the loops, and shared by all entries. They are painted
  // white, and the colour is given with each image.
  Sprite panel = ui.CreateSprite(
      64, 64,
      [](ShapePainter& p) {
        p.FillRoundedRect({0, 0}, {64, 64}, 18, Color::White());
      },
      Vec4(22));
  Sprite star = ui.CreateSprite(48, 48, [](ShapePainter& p) {
    p.FillPolygon(ShapePainter::StarPoints({24, 24}, 22, 9, 5), Color::White());
  });
  StageScreen s;
  s.canvas = CreateCanvas(scene, "StageCanvas");
  s.list = CreateScrollView(scene, "scroll_list", &s.canvas->object());
  s.list->object().Find<UiRect>()->Stretch({0, 100, 0, 200});
  // 88 entries in rows of four make 22 rows of 200, plus 100 to spare: 4500 in all. The last row
  // sits at -4250, so it still fits. A change to the entry count or the row step must be repeated
  // here.
  s.list->content->SetExtraSize({0, 22 * 200.0f + 100});
  UiRect* entries = CreateRect(scene, "levelObjects", &s.list->content->object());
  UiRect* bars = CreateRect(scene, "linkBars", &s.list->content->object());
  // Both groups are placed alike, so entries and bars are positioned in the same coordinates.
  for (UiRect* group : {entries, bars}) group->Place({0.5f, 1}, {0.5f, 1}, {0, 0});
  for (int i = 0; i < 88; ++i) {
    UiRect* entry = CreateRect(scene, "level", &entries->object());
    // i % 4 picks the column and the whole-number division i / 4 the row: i = 5 gives x = -90, y =
    // -250.
    entry->transform().SetLocalPosition({-270.0f + 180.0f * (i % 4), -200.0f * (i / 4) - 50, 0});
    Button* b = CreateButton(scene, "btn_select", &entry->object(), std::to_string(i + 1), panel);
    b->object().Find<UiRect>()->SetExtraSize({140, 140});
    CreateImage(scene, "img_starClear", &entry->object(), Color::Hex(0xffd700), star);
    // Each entry gets a lock image, but it is active only from i = 41 on, which is 47 of the 88.
    CreateImage(scene, "btn_lock", &entry->object(), Color::Hex(0x667788), panel)
        ->object()
        .SetActive(i > 40);
  }
  for (int j = 0; j < 87; ++j) {
    Image* bar = CreateImage(scene, "bar", &bars->object(), Color::Hex(0x445566));
    bar->uiRect()->SetExtraSize({40, 12});
    bar->transform().SetLocalPosition({-180.0f + 180.0f * (j % 3), -200.0f * (j / 4) - 50, 0});
  }
  // Runs the first frame here so that its work stays out of the callers' timed loops.
  scene.RunFrame(kDt);
  return s;
}

void BM_UiFrameStageList(benchmark::State& state) {
  Scene scene;
  // The returned pointers are not needed here; the screen stays in the scene.
  BuildStageScreen(scene);
  for (auto _ : state) scene.RunFrame(kDt);
  const UiDrawList& list = scene.System<UiSystem>().drawList();
  // A quad is two triangles, so six indices: 600 indices would count as 100 quads. The list read
  // is the one left by the last frame.
  state.counters["quads"] = static_cast<double>(list.indices.size() / 6);
  state.counters["batches"] = static_cast<double>(list.batches.size());
}
BENCHMARK(BM_UiFrameStageList)->Unit(benchmark::kMicrosecond);

void BM_UiFrameStageListScrolling(benchmark::State& state) {
  Scene scene;
  StageScreen s = BuildStageScreen(scene);
  float y = 0;
  for (auto _ : state) {
    // The offset goes 0, 7, 14 up to 3003, the first value above 3000, and then back to 0, a cycle
    // of 430 frames. It differs from the frame before each time, and stays below the content's
    // height of 4500.
    y = y > 3000 ? 0 : y + 7;
    s.list->content->SetOffset({s.list->content->offset().x, y});
    scene.RunFrame(kDt);
  }
}
BENCHMARK(BM_UiFrameStageListScrolling)->Unit(benchmark::kMicrosecond);

void BM_UiPressAndReleaseOnTheList(benchmark::State& state) {
  Scene scene;
  StageScreen s = BuildStageScreen(scene);
  Input& input = scene.System<Input>();
  Vec2 at = s.canvas->CanvasToScreen({-270, 340});  // on the first entry
  for (auto _ : state) {
    // Press and release are queued before separate frames, so each is handled in a frame of its
    // own.
    input.QueuePointerDown(at);
    scene.RunFrame(kDt);
    input.QueuePointerUp(at);
    scene.RunFrame(kDt);
  }
  state.SetLabel("two frames an iteration");
}
BENCHMARK(BM_UiPressAndReleaseOnTheList)->Unit(benchmark::kMicrosecond);

// Uses a canvas with a single text instead of the stage screen, so the figure is not buried under
// the cost of the 88 entries.
void BM_UiTextChangingEveryFrame(benchmark::State& state) {
  Scene scene;
  Canvas* canvas = CreateCanvas(scene, "InGameCanvas");
  Text* t = CreateText(scene, "txt_timeAmount", &canvas->object(), "100%", 40);
  scene.RunFrame(kDt);
  int n = 0;
  for (auto _ : state) {
    // Counts from 0% to 100% and wraps to 0%, so the string differs from the previous frame's
    // every time, including the first, which replaces "100%".
    t->SetText(std::to_string(n++ % 101) + "%");
    scene.RunFrame(kDt);
  }
}
BENCHMARK(BM_UiTextChangingEveryFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
