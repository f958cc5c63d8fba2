#pragma once
// Routines: C++20 coroutines that a behaviour starts and the scene resumes once per frame or
// after a wait. Starting one runs its first step at once, inside the call.
//
//   engine::Routine Blink() {
//     while (true) { Toggle(); co_await engine::WaitSeconds{0.5f}; }
//   }
//   handle = StartRoutine(Blink());
#include <coroutine>
#include <functional>
#include <memory>

namespace engine {

class RoutineScheduler;

namespace detail {

enum class WaitKind { None, Frame, ScaledSeconds, RealSeconds, Routine, Until };

struct RoutineState {
  std::coroutine_handle<> coroutine;
  RoutineScheduler* scheduler = nullptr;
  const void* owner = nullptr;
  WaitKind wait = WaitKind::None;
  long waitFrame = 0;  // the frame in which the wait began; no wait ends in that frame
  double wakeAt = 0.0;
  std::weak_ptr<RoutineState> waitFor;
  std::function<bool()> until;
  bool running = false;
  bool stopped = false;
  bool done = false;
};

}  // namespace detail

class Routine {
 public:
  struct promise_type {
    std::shared_ptr<detail::RoutineState> state = std::make_shared<detail::RoutineState>();
    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };

  Routine(Routine&& other) noexcept : coroutine_(other.coroutine_) { other.coroutine_ = {}; }
  Routine& operator=(Routine&&) = delete;
  Routine(const Routine&) = delete;
  ~Routine();  // a routine never started is simply dropped

 private:
  friend class RoutineScheduler;
  explicit Routine(std::coroutine_handle<promise_type> h) : coroutine_(h) {}
  std::coroutine_handle<promise_type> coroutine_;
};

// Names one started routine; empty once it has ended or was stopped.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  bool IsRunning() const;
  explicit operator bool() const { return IsRunning(); }

  // Awaiting a handle waits until that routine has ended.
  bool await_ready() const { return !IsRunning(); }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
  void await_resume() const {}

 private:
  friend class RoutineScheduler;
  explicit RoutineHandle(std::weak_ptr<detail::RoutineState> s) : state_(std::move(s)) {}
  std::weak_ptr<detail::RoutineState> state_;
};

// Resume in the next frame.
struct NextFrame {
  bool await_ready() const { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
  void await_resume() const {}
};

// Resume in the first frame in which `seconds` of scaled time have passed (never at scale 0).
struct WaitSeconds {
  float seconds;
  bool await_ready() const { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
  void await_resume() const {}
};

// Resume in the first frame in which `seconds` of real time have passed, whatever the scale.
struct WaitRealSeconds {
  float seconds;
  bool await_ready() const { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
  void await_resume() const {}
};

// Resume in the first later frame in which `condition` holds.
struct WaitUntil {
  std::function<bool()> condition;
  bool await_ready() const { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
  void await_resume() const {}
};

}  // namespace engine
