// The trigger step as it grows: N box triggers that turn every frame, half of them also on
// endless back-and-forth moves, and one fast mover crossing the field, in one headless frame.
//   Column/N: five columns, N / 5 rows (a tall portrait field).
//   Square/N: a square of sqrt(N) by sqrt(N).
// Counters: ns_per_trigger (the frame's time over N) and enters a frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/tween/MotionSystem.h"

namespace {

using engine::Vec3;
constexpr float kDt = 1.0f / 60.0f;
constexpr float kSpacing = 1.5f;  // between neighbouring triggers, edge 1

class Turner : public engine::Cloneable<Turner> {
 public:
  float speed = 90.0f;
  void OnFrame() override {
    transform().SetLocalRotation(transform().localRotation() *
                                 engine::Quat(Vec3(0, glm::radians(speed) * kDt, 0)));
  }
};

class EnterCounter : public engine::Cloneable<EnterCounter> {
 public:
  long* enters = nullptr;
  void OnOverlapBegin(engine::Collider&) override { ++*enters; }
};

// Crosses the field in a diagonal at about 1.2 units a frame, then starts again.
class Mover : public engine::Cloneable<Mover> {
 public:
  Vec3 from{0.0f}, to{0.0f};
  float t = 0.0f;
  void OnFrame() override {
    t += 0.01f;
    if (t > 1.0f) {
      t = 0.0f;
      engine::Physics::Teleport(object(), from);
      return;
    }
    transform().SetPosition(from + (to - from) * t);
  }
};

struct Field {
  engine::Scene scene;
  long enters = 0;

  Field(int n, int columns) {
    auto& tweens = scene.System<engine::MotionSystem>();
    const int rows = (n + columns - 1) / columns;
    for (int i = 0; i < n; ++i) {
      engine::SceneObject* o = scene.CreateObject("trigger" + std::to_string(i));
      Vec3 at{kSpacing * static_cast<float>(i % columns), 0,
              kSpacing * static_cast<float>(i / columns)};
      o->transform.SetPosition(at);
      auto* box = o->Add<engine::CollisionBox>();
      box->isTrigger = true;
      o->Add<Turner>()->speed = 30.0f + static_cast<float>(i % 7) * 20.0f;
      o->Add<EnterCounter>()->enters = &enters;
      if (i % 2 == 0) {
        tweens.Move(*o, at + Vec3(0.6f, 0, 0), 1.0f + 0.1f * static_cast<float>(i % 5))
            .SetPasses(engine::kEndless, engine::LoopType::Yoyo)
            .SetEasing(engine::Ease::Linear);
      }
    }
    engine::SceneObject* m = scene.CreateObject("mover");
    auto* mover = m->Add<Mover>();
    mover->from = {-2, 0, -2};
    mover->to = {kSpacing * static_cast<float>(columns) + 2, 0,
                 kSpacing * static_cast<float>(rows) + 2};
    m->transform.SetPosition(mover->from);
    m->Add<engine::CollisionBox>()->size = {0.3f, 0.3f, 1.0f};
    scene.RunFrame(kDt);
  }
};

void Run(benchmark::State& state, int columns) {
  const int n = static_cast<int>(state.range(0));
  Field field(n, columns);
  for (auto _ : state) field.scene.RunFrame(kDt);
  state.counters["ns_per_trigger"] =
      benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate |
                                                     benchmark::Counter::kInvert);
  state.counters["enters"] = benchmark::Counter(static_cast<double>(field.enters) /
                                                static_cast<double>(state.iterations()));
}

void Column(benchmark::State& state) { Run(state, 5); }
void Square(benchmark::State& state) {
  Run(state,
      std::max(1, static_cast<int>(std::lround(std::sqrt(static_cast<double>(state.range(0)))))));
}

BENCHMARK(Column)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(Square)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
