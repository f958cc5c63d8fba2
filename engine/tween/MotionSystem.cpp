#include "engine/tween/MotionSystem.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/tween/internal/Motion.h"

namespace engine {

MotionSystem::MotionSystem(Scene& scene) : scene_(scene) {
  scene.AddStep(FramePhase::Motions, this);
}

Tween MotionSystem::Add(std::shared_ptr<detail::Motion> motion) {
  motions_.push_back(motion);
  return Tween(motion);
}

Tween MotionSystem::Move(SceneObject& object, Vec3 target, float duration) {
  auto m = std::make_shared<detail::MoveMotion>(object, target);
  m->duration = std::max(0.0f, duration);
  return Add(std::move(m));
}

Tween MotionSystem::MovePath(SceneObject& object, std::vector<Vec3> waypoints, float duration,
                             PathType type, int resolution) {
  auto m = std::make_shared<detail::PathMotion>(object, std::move(waypoints), type, resolution);
  m->duration = std::max(0.0f, duration);
  return Add(std::move(m));
}

Sequence MotionSystem::MakeSequence() {
  auto m = std::make_shared<detail::SequenceMotion>();
  motions_.push_back(m);
  return Sequence(m);
}

int MotionSystem::Kill(const SceneObject& object) {
  int n = 0;
  for (auto& m : motions_) {
    if (!m->killed && !m->nested && m->Moves(object)) {
      m->killed = true;
      ++n;
    }
  }
  return n;
}

int MotionSystem::RunningCount() const {
  return static_cast<int>(std::count_if(motions_.begin(), motions_.end(), [](const auto& m) {
    return !m->killed && !m->complete && !m->nested;
  }));
}

void MotionSystem::Step(FramePhase) {
  const float dt = scene_.time().frameSeconds;
  // Motions made by a completion action wait for the next frame.
  const size_t count = motions_.size();
  // Each motion stays owned by its place in the list until the sweep below, however the list
  // grows meanwhile, so a plain pointer serves (no count to keep); the motions lie all over
  // the heap, so each is asked for a few steps ahead.
  constexpr size_t kAhead = 16;
  for (size_t i = 0; i < count; ++i) {
    if (i + kAhead < count) __builtin_prefetch(motions_[i + kAhead].get());
    detail::Motion* m = motions_[i].get();
    if (m->killed || m->complete || m->nested) continue;
    if (!m->TargetsAlive()) {
      m->killed = true;
      continue;
    }
    m->elapsed += dt;
    if (m->GoTo(m->elapsed, 0)) {
      m->complete = true;
      if (m->onComplete) m->onComplete();
    }
  }
  std::erase_if(motions_, [](const auto& m) { return m->killed || m->complete || m->nested; });
}

}  // namespace engine
