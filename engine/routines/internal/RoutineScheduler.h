#pragma once
// Runs the routines of one scene. Owners are identified by address so that a behaviour's
// routines can be ended together when it is destroyed or its object deactivated.
#include <memory>
#include <vector>

#include "engine/routines/Routine.h"
#include "engine/time/Time.h"

namespace engine {

class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Time& time) : time_(time) {}
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  RoutineHandle Start(Routine routine, const void* owner);
  void Stop(const RoutineHandle& handle);
  void StopOwnedBy(const void* owner);
  // Resumes every routine whose wait has ended; called once per frame.
  void Step();
  int RunningCount() const;

  const Time& time() const { return time_; }

 private:
  void Resume(detail::RoutineState& s);
  bool Ready(const detail::RoutineState& s) const;
  void Finish(detail::RoutineState& s);

  const Time& time_;
  std::vector<std::shared_ptr<detail::RoutineState>> routines_;
};

}  // namespace engine
