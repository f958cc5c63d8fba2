#pragma once
// The handle of one running value animation (a motion). Setters may be called at any time and
// take effect from the next frame; a handle whose motion has ended (completed, killed, or its
// object destroyed) reads inactive and its setters do nothing.
//
// A motion's clock starts at the first Motions phase after it is made and runs on scaled time.
// Its start delay applies once, before the first pass; later passes follow without a pause.
#include <functional>
#include <memory>

#include "engine/tween/internal/Ease.h"

namespace engine {

namespace detail {
class Motion;
}

// What happens after a pass when a motion loops.
enum class LoopType {
  Restart = 0,      // every pass starts again at the motion's starting point
  Yoyo = 1,         // every pass runs backwards over the previous one
  Incremental = 2,  // every pass continues from where the previous one ended
};

inline constexpr int kEndless = -1;

class Tween {
 public:
  Tween() = default;

  bool isActive() const;
  // Has no effect once the delay is over and the first pass has begun.
  Tween& SetDelay(float seconds);
  Tween& SetEasing(Ease ease);
  // `count` passes in all (kEndless for no end); 0 counts as 1.
  Tween& SetPasses(int count, LoopType type = LoopType::Restart);
  // Runs once, after the last pass of a counted motion has been applied.
  Tween& WhenDone(std::function<void()> action);
  // Ends the motion where it stands; WhenDone does not run.
  void Kill();

  float duration() const;  // seconds of one pass
  float delay() const;
  Ease ease() const;
  int passes() const;
  LoopType loopType() const;

 protected:
  friend class MotionSystem;
  friend class Sequence;
  explicit Tween(std::weak_ptr<detail::Motion> motion) : motion_(std::move(motion)) {}
  std::weak_ptr<detail::Motion> motion_;
};

}  // namespace engine
