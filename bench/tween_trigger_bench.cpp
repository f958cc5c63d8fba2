// A busy level frame: 200 targets on looping waypoint paths, 50 of them with trigger boxes,
// and one arrow crossing the field at 1.5 units a frame. Reports time per headless frame.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/tween/MotionSystem.h"

namespace {

using engine::Vec3;
constexpr float kDt = 1.0f / 60.0f;

// Counts into a number it does not own: hits must be set before the first overlap, since
// OnOverlapBegin writes through it unchecked. Level sets it as soon as the component is added.
class HitCounter : public engine::Cloneable<HitCounter> {
 public:
  long* hits = nullptr;
  void OnOverlapBegin(engine::Collider&) override { ++*hits; }
};

// Flies straight up the field and starts again at the bottom, like a stream of shots.
class Arrow : public engine::Cloneable<Arrow> {
 public:
  float x = 10.0f;
  // From z = -2, 29 steps of 1.5 reach 41.5; the 30th would be 43, past 42, so the arrow goes back
  // to the bottom instead and a crossing takes 30 frames. Each return shifts x by 0.7, and the
  // return after 18.1 starts again at 2, so later shots cross other columns.
  void OnFrame() override {
    Vec3 p = transform().position() + Vec3(0, 0, 1.5f);
    if (p.z > 42.0f) {
      x = x > 18.0f ? 2.0f : x + 0.7f;
      engine::Physics::Teleport(object(), {x, 0.5f, -2.0f});
    } else {
      transform().SetPosition(p);
    }
  }
};

struct Level {
  engine::Scene scene;
  long hits = 0;

  // The HitCounters keep a pointer to this object's hits, so a Level must stay where it was built.
  Level(int movers, int colliders, bool arrow) {
    auto& tweens = scene.System<engine::MotionSystem>();
    for (int i = 0; i < movers; ++i) {
      engine::SceneObject* o = scene.CreateObject("target" + std::to_string(i));
      // 19 and 35 share no factor, so up to 665 targets start in different cells: i = 40 gives
      // column 3, row 10.
      float col = 1.0f + static_cast<float>(i % 19), row = 5.0f + static_cast<float>(i % 35);
      o->transform.SetPosition({col, 0, row});
      // The last point is the starting cell, so a path that restarts does not jump.
      std::vector<Vec3> points{
          {col + 3, 0, row + 2}, {col, 0, row + 6}, {col - 3, 0, row + 2}, {col, 0, row}};
      tweens.MovePath(*o, points, 2.0f + static_cast<float>(i % 5))
          .SetPasses(engine::kEndless, i % 2 ? engine::LoopType::Restart : engine::LoopType::Yoyo)
          .SetEasing(engine::Ease::Linear);
      if (i < colliders) {
        auto* box = o->Add<engine::CollisionBox>();
        box->isTrigger = true;
        box->size = {1, 2, 1};
        o->Add<HitCounter>()->hits = &hits;
      }
    }
    if (arrow) {
      engine::SceneObject* a = scene.CreateObject("arrow");
      a->tag = "Player";
      a->transform.SetPosition({10, 0.5f, -2});
      a->Add<engine::CollisionBox>()->size = {0.2f, 0.2f, 1.0f};
      a->Add<Arrow>();
    }
    // The first frame runs here, outside the timed loop.
    scene.RunFrame(kDt);
  }
};

void Run(benchmark::State& state, int movers, int colliders, bool arrow) {
  Level level(movers, colliders, arrow);
  for (auto _ : state) level.scene.RunFrame(kDt);
  // An average over the timed frames; without colliders there is no HitCounter and it stays 0.
  state.counters["hits/frame"] =
      benchmark::Counter(static_cast<double>(level.hits) / state.iterations());
}

void BM_PathMotions200(benchmark::State& s) { Run(s, 200, 0, false); }
void BM_Triggers50FastArrow(benchmark::State& s) { Run(s, 50, 50, true); }
void BM_PathMotions200Triggers50FastArrow(benchmark::State& s) { Run(s, 200, 50, true); }

BENCHMARK(BM_PathMotions200)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_Triggers50FastArrow)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_PathMotions200Triggers50FastArrow)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
