#pragma once
// A sequence plays moves and waits one after another as one motion with its own start delay,
// ease (over the whole sequence; linear unless set) and loops. Fill it before its first frame.
//
// A move inside a sequence starts from where its object stands when the sequence reaches it,
// and keeps that start for later passes: a restarting sequence puts its objects back where its
// first pass found them. Incremental loops shift every move by its own travel once per pass.
// The sequence ends when any object it moves is destroyed.
#include "engine/tween/Tween.h"

namespace engine {

class Sequence : public Tween {
 public:
  Sequence() = default;

  // Takes over `motion` (made by the MotionSystem, not yet started): it now plays when the
  // sequence reaches it, with its own delay, ease and a counted number of loops (an endless
  // one plays one pass). The MotionSystem no longer steps it on its own; its delay and loops are
  // fixed from here on.
  Sequence& Append(const Tween& motion);
  // A wait of `seconds` after everything appended so far.
  Sequence& AppendInterval(float seconds);

 private:
  friend class MotionSystem;
  explicit Sequence(std::weak_ptr<detail::Motion> motion) : Tween(std::move(motion)) {}
};

}  // namespace engine
