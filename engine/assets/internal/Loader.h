#pragma once
// The loader thread behind asynchronous requests: one worker that runs load jobs in the order
// they were asked for. Results wait in their request until the next frame begins, when the
// main thread hands them over (BeginFrame), so no request completes in its own frame. A build
// without threads (engine/core/internal/Threads.h) runs the jobs at the start of the next frame.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/assets/internal/AssetRequest.h"

namespace engine::detail {

class Loader {
 public:
  using Job = std::function<LoadOutcome()>;

  Loader() = default;
  ~Loader();
  Loader(const Loader&) = delete;
  Loader& operator=(const Loader&) = delete;

  // Main thread: queues `job`, made in the current frame. `finish`, when given, runs on the
  // main thread as the result is handed over.
  std::shared_ptr<RequestState> Submit(Job job, std::function<void(LoadOutcome&)> finish = {});
  // Main thread: a request whose outcome is there already (an asset kept from an earlier
  // load), handed over at the start of the next frame like any other: in the same frame a
  // job would be, without waking the worker.
  std::shared_ptr<RequestState> SubmitDone(LoadOutcome outcome);
  // Main thread, at the start of frame `frame`: requests made in earlier frames whose job has
  // finished become done. With `waitForAll` it first waits for those jobs, for repeatable runs.
  void BeginFrame(long frame, bool waitForAll);
  long frame() const { return frame_; }
  // Turns true when the loader goes (its scene ends): a long job may look at it and stop,
  // since nobody will take its result. The loader outlives its jobs.
  const std::atomic<bool>& stopping() const { return stopSignal_; }

 private:
  void Run();
  // Runs every queued job on the calling thread (builds without threads).
  void RunQueued();
  // Takes the first queued job and runs it off the lock; `lock` holds mutex_.
  void RunFront(std::unique_lock<std::mutex>& lock);

  struct Task {
    std::shared_ptr<RequestState> state;
    Job job;
  };
  // Main thread only.
  std::vector<std::shared_ptr<RequestState>> pending_;
  long frame_ = 0;
  // Shared with the worker.
  std::mutex mutex_;
  std::condition_variable wake_;      // work queued, or stopping
  std::condition_variable finished_;  // a job finished
  std::deque<Task> queue_;
  bool stopping_ = false;
  std::atomic<bool> stopSignal_{false};
  std::thread worker_;
};

}  // namespace engine::detail
