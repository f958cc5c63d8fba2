#include "engine/app/internal/StepSchedule.h"

#include <algorithm>
#include <cmath>

namespace engine {

StepSchedule::StepSchedule(double stepSeconds, int maxSteps)
    : step_(stepSeconds), maxSteps_(std::max(1, maxSteps)) {}

int StepSchedule::StepsDue(double now) {
  if (!started_) {
    started_ = true;
    due_ = now;
  }
  // Every whole step the schedule is behind is one more to run now, up to the cap.
  double behind = now - due_;
  int steps = 1;
  if (behind >= step_) {
    double late = std::floor(behind / step_);
    steps = static_cast<int>(std::min<double>(maxSteps_, 1.0 + late));
  }
  due_ += steps * step_;
  if (now - due_ > kStallSteps * step_) due_ = now;
  return steps;
}

double StepSchedule::WaitAfter(double now) const { return std::max(0.0, due_ - now); }

}  // namespace engine
