#pragma once
// Paces a fixed simulation step to real time. The game always advances by the same step, so a
// run repeats exactly; when drawing cannot keep up, several steps run for one drawn frame (at
// most `maxSteps`), so the game plays at real speed rather than in slow motion. Behind by more
// than it can make up (a stall: the window dragged, the machine busy), it lets the lost time go
// instead of rushing through it.
//
//   StepSchedule schedule(1.0 / 60.0, 4);
//   each frame: int steps = schedule.StepsDue(now); run them, draw the last; then
//               sleep for schedule.WaitAfter(now)
namespace engine {

class StepSchedule {
 public:
  // How many steps behind the schedule may fall before the lost time is let go.
  static constexpr int kStallSteps = 6;

  StepSchedule(double stepSeconds, int maxSteps);

  // The steps to run for the frame starting at `now` (seconds, any fixed origin): at least 1,
  // at most maxSteps. The schedule then counts them as run.
  int StepsDue(double now);
  // How long to wait, after a frame ended at `now`, before the next is due (0: at once).
  double WaitAfter(double now) const;
  // Starts again from the next frame, as the very first did (after a pause).
  void Restart() { started_ = false; }

  double stepSeconds() const { return step_; }
  int maxSteps() const { return maxSteps_; }

 private:
  double step_;
  int maxSteps_;
  bool started_ = false;
  double due_ = 0.0;  // when the next step is due
};

}  // namespace engine
