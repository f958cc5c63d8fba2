#pragma once
// Work handed to the engine's main thread. Platform services (the advertising SDK, the
// game-services client) report from threads of their own; what they post runs on the main
// thread at the start of the next frame (Input phase), in the order posted, so game code
// never sees a call from another thread.
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/core/SceneSystem.h"

namespace engine {

class Scene;

// Thread-safe list of steps. Held through a shared_ptr so that a thread finishing after the
// scene posts into a queue that simply never runs again.
class MainThreadQueue {
 public:
  // Any thread.
  void Post(std::function<void()> step);
  // Main thread: runs what was posted before the call; steps posted meanwhile wait a frame.
  void RunPending();
  size_t pending() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> steps_;
};

// The scene's queue: scene.System<MainThread>().queue().
class MainThread : public SceneSystem {
 public:
  explicit MainThread(Scene& scene);
  const std::shared_ptr<MainThreadQueue>& queue() const { return queue_; }
  void Step(FramePhase phase) override;

 private:
  std::shared_ptr<MainThreadQueue> queue_ = std::make_shared<MainThreadQueue>();
};

}  // namespace engine
