/*
 * Drives coroutines through a state that the promise and the scheduler's list share and handles
 * refer to weakly. Start runs a routine's first step; a co_await inside it records in that state
 * what it waits for, and Step resumes the routines whose wait has ended. A routine that ends or is
 * stopped goes through Finish, which destroys its frame, and a later sweep in Step drops the
 * state.
 */
#include "engine/routines/internal/RoutineScheduler.h"

#include <algorithm>
#include <exception>

#include "engine/log/Log.h"

namespace engine {

using detail::RoutineState;
using detail::WaitKind;

namespace {
// Clock sums drift by a few ulps; a wait of 0.25 s at 60 frames a second ends in frame 15.
constexpr double kTimeEpsilon = 1e-5;

RoutineState& StateOf(std::coroutine_handle<Routine::promise_type> h) { return *h.promise().state; }
}  // namespace

// Rethrows only to tell the exception types apart. Returning normally takes the coroutine to its
// final suspend, so the exception never reaches Step and the other routines go on.
void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    log::Error("routine ended by an exception: {}", e.what());
  } catch (...) {
    log::Error("routine ended by an unknown exception");
  }
}

Routine::~Routine() {
  if (coroutine_) coroutine_.destroy();
}

bool RoutineHandle::IsRunning() const {
  auto s = state_.lock();
  return s && !s->done && !s->stopped;
}

void RoutineHandle::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
  RoutineState& s = StateOf(h);
  s.wait = WaitKind::Routine;
  s.waitFor = state_;
  s.waitFrame = s.scheduler->time().frameCount;
}

void NextFrame::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
  RoutineState& s = StateOf(h);
  s.wait = WaitKind::Frame;
  s.waitFrame = s.scheduler->time().frameCount;
}

void WaitSeconds::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
  RoutineState& s = StateOf(h);
  s.wait = WaitKind::ScaledSeconds;
  s.waitFrame = s.scheduler->time().frameCount;
  s.wakeAt = s.scheduler->time().time + seconds;
}

void WaitRealSeconds::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
  RoutineState& s = StateOf(h);
  s.wait = WaitKind::RealSeconds;
  s.waitFrame = s.scheduler->time().frameCount;
  s.wakeAt = s.scheduler->time().realTime + seconds;
}

void WaitUntil::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
  RoutineState& s = StateOf(h);
  s.wait = WaitKind::Until;
  s.waitFrame = s.scheduler->time().frameCount;
  s.until = condition;
}

RoutineScheduler::~RoutineScheduler() {
  for (auto& s : routines_) Finish(*s);
}

RoutineHandle RoutineScheduler::Start(Routine routine, const void* owner) {
  auto h = routine.coroutine_;
  // The state owns the frame from here on; left set, the parameter's destructor would destroy it a
  // second time.
  routine.coroutine_ = {};
  if (!h) return {};
  std::shared_ptr<RoutineState> s = h.promise().state;
  s->coroutine = h;
  s->scheduler = this;
  s->owner = owner;
  // Listed before the first step, so a StopOwnedBy called inside that step finds it.
  routines_.push_back(s);
  Resume(*s);
  return RoutineHandle(s);
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
  auto s = handle.state_.lock();
  if (!s || s->done) return;
  s->stopped = true;
  // A running frame cannot be destroyed under its own feet; Resume sees the flag once the routine
  // suspends.
  if (!s->running) Finish(*s);
}

void RoutineScheduler::StopOwnedBy(const void* owner) {
  // Copy first: finishing a routine may destroy captured objects that start or stop others.
  std::vector<std::shared_ptr<RoutineState>> owned;
  for (auto& s : routines_) {
    if (s->owner == owner && !s->done) owned.push_back(s);
  }
  for (auto& s : owned) {
    s->stopped = true;
    if (!s->running) Finish(*s);
  }
}

bool RoutineScheduler::Ready(const RoutineState& s) const {
  if (s.done || s.stopped || s.running) return false;
  // A wait begun in frame 10 can end in frame 11 at the earliest, even one of zero seconds.
  if (time_.frameCount <= s.waitFrame) return false;
  switch (s.wait) {
    case WaitKind::None:
    case WaitKind::Frame:
      return true;
    case WaitKind::ScaledSeconds:
      return time_.time + kTimeEpsilon >= s.wakeAt;
    case WaitKind::RealSeconds:
      return time_.realTime + kTimeEpsilon >= s.wakeAt;
    case WaitKind::Routine: {
      auto other = s.waitFor.lock();
      // An expired pointer means the awaited routine has ended and been swept.
      return !other || other->done || other->stopped;
    }
    case WaitKind::Until:
      return !s.until || s.until();
  }
  return false;
}

void RoutineScheduler::Step() {
  // Routines started during this step have had their first step already; they wait their turn.
  const size_t count = routines_.size();
  for (size_t i = 0; i < count; ++i) {
    // The list keeps every routine until the sweep below, so the state outlives its step even
    // when the step starts others (and the list moves).
    RoutineState& s = *routines_[i];
    if (Ready(s)) Resume(s);
  }
  routines_.erase(
      std::remove_if(routines_.begin(), routines_.end(), [](const auto& s) { return s->done; }),
      routines_.end());
}

void RoutineScheduler::Resume(RoutineState& s) {
  // Cleared before resuming, because the next co_await fills these in during the call.
  s.wait = WaitKind::None;
  s.until = nullptr;
  s.running = true;
  s.coroutine.resume();
  s.running = false;
  if (s.coroutine.done() || s.stopped) Finish(s);
}

void RoutineScheduler::Finish(RoutineState& s) {
  if (s.done) return;
  // Marked done and the handle emptied before destroying: destructors in the frame may call Stop
  // on this same routine, which must then do nothing.
  s.done = true;
  s.until = nullptr;
  if (s.coroutine) {
    auto c = s.coroutine;
    s.coroutine = {};
    c.destroy();
  }
}

int RoutineScheduler::RunningCount() const {
  // Finished routines stay listed until the next sweep, so the list's size would count too many.
  return static_cast<int>(
      std::count_if(routines_.begin(), routines_.end(), [](const auto& s) { return !s->done; }));
}

}  // namespace engine
