#pragma once
// What a frame costs, as the game runs: draw calls, live objects and the frame's real time,
// gathered after every frame and summed up once a second of play (60 frames). `--stats`
// prints each summary on standard error; F3 in the window shows it in a small overlay.
#include <chrono>
#include <string>

namespace engine {
class Scene;
}

namespace app {

class FrameReport {
 public:
  // After a frame of `scene`: takes its counts and the time since the last call.
  void Observe(engine::Scene& scene);
  // True when the last Observe closed a second; then summary() is new.
  bool secondClosed() const { return closed_; }
  // "draw calls 11 (max 12), objects 342, frame 1.42 ms (max 2.10 ms)"; empty before the
  // first second.
  const std::string& summary() const { return summary_; }

 private:
  static constexpr int kFramesASecond = 60;
  std::chrono::steady_clock::time_point last_{};
  bool started_ = false;
  bool closed_ = false;
  int frames_ = 0;
  long drawCalls_ = 0, maxDrawCalls_ = 0;
  double seconds_ = 0, maxSeconds_ = 0;
  std::string summary_;
};

}  // namespace app
