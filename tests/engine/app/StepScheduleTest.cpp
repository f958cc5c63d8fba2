#include <gtest/gtest.h>

#include <algorithm>

#include "engine/app/internal/StepSchedule.h"

namespace engine {
namespace {

constexpr double kStep = 1.0 / 60.0;

struct Played {
  int steps = 0;      // simulation steps run
  int mostInOne = 0;  // the most steps one drawn frame ran
};

// Frames that each take `frameSeconds` to draw, for `seconds` of real time; the runner sleeps
// whatever the schedule asks after each.
Played Play(StepSchedule& schedule, double& now, double frameSeconds, double seconds) {
  Played played;
  const double end = now + seconds;
  while (now < end) {
    int steps = schedule.StepsDue(now);
    played.steps += steps;
    played.mostInOne = std::max(played.mostInOne, steps);
    now += frameSeconds;
    now += schedule.WaitAfter(now);
  }
  return played;
}

TEST(StepSchedule, PlaysAtRealSpeedWhateverTheDrawingCostsUpToItsCap) {
  struct Case {
    const char* what;
    double frameSeconds;
    int maxSteps;
    int steps;  // in 3 s of real time: 180 at real speed
    int mostInOne;
  } cases[] = {
      {"a fast machine waits for the step", 0.004, 4, 180, 1},
      {"drawing at 40 fps: one or two steps a frame", 0.025, 4, 180, 2},
      {"drawing at 20 fps: three steps a frame", 0.050, 4, 180, 3},
      {"without catch-up, 40 fps is slow motion", 0.025, 1, 120, 1},
      {"at 10 fps the cap holds it to 4 steps a frame", 0.100, 4, 120, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StepSchedule schedule(kStep, c.maxSteps);
    double now = 100.0;
    Played played = Play(schedule, now, c.frameSeconds, 3.0);
    EXPECT_NEAR(played.steps, c.steps, 2);
    EXPECT_EQ(played.mostInOne, c.mostInOne);
  }
}

TEST(StepSchedule, AStallIsLetGoNotRushedThrough) {
  StepSchedule schedule(kStep, 4);
  double now = 0.0;
  Play(schedule, now, 0.004, 1.0);
  // Two seconds without a frame, then a fast machine again: one capped frame, then on time.
  now += 2.0;
  EXPECT_EQ(schedule.StepsDue(now), 4);
  now += 0.004 + schedule.WaitAfter(now + 0.004);
  Played after = Play(schedule, now, 0.004, 1.0);
  EXPECT_EQ(after.mostInOne, 1);
  EXPECT_NEAR(after.steps, 60, 1);
}

TEST(StepSchedule, AfterARestartTheFirstFrameIsOneStep) {
  StepSchedule schedule(kStep, 4);
  double now = 0.0;
  Play(schedule, now, 0.004, 0.5);
  schedule.Restart();  // a pause of five seconds
  now += 5.0;
  EXPECT_EQ(schedule.StepsDue(now), 1);
  EXPECT_NEAR(schedule.WaitAfter(now), kStep, 1e-9);
}

}  // namespace
}  // namespace engine
