#include "engine/platform/internal/MainThread.h"

#include "engine/core/Scene.h"

namespace engine {

void MainThreadQueue::Post(std::function<void()> step) {
  if (!step) return;
  std::lock_guard lock(mutex_);
  steps_.push_back(std::move(step));
}

void MainThreadQueue::RunPending() {
  std::vector<std::function<void()>> now;
  {
    // Held only to take the list: a step may post again without deadlocking.
    std::lock_guard lock(mutex_);
    now.swap(steps_);
  }
  for (auto& step : now) step();
}

size_t MainThreadQueue::pending() const {
  std::lock_guard lock(mutex_);
  return steps_.size();
}

MainThread::MainThread(Scene& scene) { scene.AddStep(FramePhase::Input, this); }

void MainThread::Step(FramePhase) { queue_->RunPending(); }

}  // namespace engine
