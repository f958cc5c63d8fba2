#include "engine/assets/internal/Loader.h"

#include "engine/core/internal/Threads.h"
#include "engine/log/Log.h"

namespace engine::detail {

Loader::~Loader() {
  stopSignal_ = true;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

std::shared_ptr<RequestState> Loader::Submit(Job job, std::function<void(LoadOutcome&)> finish) {
  auto state = std::make_shared<RequestState>();
  state->requestFrame = frame_;
  state->finish = std::move(finish);
  pending_.push_back(state);
  {
    std::lock_guard lock(mutex_);
    queue_.push_back({state, std::move(job)});
    if (kHasThreads && !worker_.joinable()) worker_ = std::thread(&Loader::Run, this);
  }
  wake_.notify_one();
  return state;
}

std::shared_ptr<RequestState> Loader::SubmitDone(LoadOutcome outcome) {
  auto state = std::make_shared<RequestState>();
  state->requestFrame = frame_;
  // Never queued, so the worker never sees it.
  state->outcome = std::move(outcome);
  state->finished = true;
  pending_.push_back(state);
  return state;
}

void Loader::Run() {
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
    if (stopping_) return;
    RunFront(lock);
  }
}

void Loader::RunQueued() {
  std::unique_lock lock(mutex_);
  while (!queue_.empty()) RunFront(lock);
}

void Loader::RunFront(std::unique_lock<std::mutex>& lock) {
  Task task = std::move(queue_.front());
  queue_.pop_front();
  lock.unlock();
  LoadOutcome outcome = task.job();
  task.job = nullptr;  // whatever the job holds is released off the lock
  lock.lock();
  task.state->outcome = std::move(outcome);
  task.state->finished = true;
  finished_.notify_all();
}

void Loader::BeginFrame(long frame, bool waitForAll) {
  frame_ = frame;
  if (pending_.empty()) return;
  // Without a worker the jobs of earlier frames run here, so they still finish before the
  // frame that hands them over, never inside the frame that asked.
  if constexpr (!kHasThreads) RunQueued();
  std::vector<std::shared_ptr<RequestState>> ready;
  {
    std::unique_lock lock(mutex_);
    std::erase_if(pending_, [&](const std::shared_ptr<RequestState>& s) {
      if (s->requestFrame >= frame) return false;
      if (waitForAll) finished_.wait(lock, [&] { return s->finished; });
      if (!s->finished) return false;
      s->result = std::move(s->outcome);
      ready.push_back(s);
      return true;
    });
  }
  // In request order, off the lock: finishing and logging may take a while.
  for (auto& s : ready) {
    if (s->finish) s->finish(s->result);
    s->finish = nullptr;
    if (!s->result.error.empty()) log::Error("{}", s->result.error);
    s->done = true;
  }
}

}  // namespace engine::detail
