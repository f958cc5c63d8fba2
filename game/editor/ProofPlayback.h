#pragma once
// Plays a stored clearing stroke (a replay: "frames W", "press launcher" or "press X Z", one
// "move X Z" a frame, "release") on the level being played, as the pointer would: once the
// level's fade has ended, the same events in the same frames as the console's replay, so the
// stroke that cleared the level in the solver clears it on the screen. Used to watch the
// proof of a player's level.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace game {

class ProofPlayback : public engine::Cloneable<ProofPlayback> {
 public:
  // Reads the pointer lines of `replay`; an error text (and nothing armed) when it holds none.
  std::string Load(const std::string& replay);
  // Plays the loaded stroke from the end of the next level start's fade.
  void Arm() { next_ = 0, wait_ = -1, armed_ = true, started_ = false; }
  void Stop() { armed_ = false; }
  bool playing() const { return armed_; }

  void OnAfterFrame() override;

 private:
  struct Step {
    enum class Kind { Wait, PressLauncher, Press, Move, Release } kind = Kind::Wait;
    long frames = 0;
    engine::Vec2 xz{0.0f};
  };
  bool Queue(const Step& step);

  std::vector<Step> steps_;
  size_t next_ = 0;
  long wait_ = -1;
  bool armed_ = false;
  bool started_ = false;
};

}  // namespace game
