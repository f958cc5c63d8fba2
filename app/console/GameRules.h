#pragma once
// The game's rules as seen from outside, checked after every frame: the screen shown and the
// level on the field stay in step, and progress (in memory and in the store) changes only as
// the game allows. The monkey runs with it; it counts the levels started, cleared and failed.
#include <array>
#include <string>

namespace engine {
class Scene;
}

namespace app::console {

class GameRules {
 public:
  explicit GameRules(engine::Scene& scene) : scene_(scene) {}

  // After a frame: the first rule broken so far, with the frame; empty while all hold.
  void Observe();
  const std::string& fault() const { return fault_; }

  int levelsStarted() const { return started_; }
  int clears() const { return clears_; }
  int fails() const { return fails_; }

 private:
  struct Progress {
    int gameLevel = 0;
    std::array<int, 88> levels{};
    bool soundOn = true;
  };
  std::string Check();
  std::string CheckScreens();
  std::string CheckProgress(const Progress& now, const Progress& stored);

  engine::Scene& scene_;
  std::string fault_;
  bool first_ = true;
  Progress memory_;  // after the last frame
  Progress stored_;
  int menu_ = 0;
  bool touch_ = false;
  int started_ = 0, clears_ = 0, fails_ = 0;
};

}  // namespace app::console
