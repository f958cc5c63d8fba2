/*
 * Handles through which callers tune, query and end motions owned elsewhere. A handle holds only a
 * weak reference, so once its motion has ended, setters do nothing and getters return defaults.
 * Sequence checks that neither side has begun or is nested before it hands a child to the
 * SequenceMotion that will drive it.
 */
#include "engine/tween/Tween.h"

#include "engine/log/Log.h"
#include "engine/tween/internal/Motion.h"
#include "engine/tween/internal/Sequence.h"

namespace engine {

namespace {
// A motion that has not ended.
detail::Motion* Live(const std::weak_ptr<detail::Motion>& w) {
  auto m = w.lock();
  if (!m || m->killed || m->complete) return nullptr;
  return m.get();  // the MotionSystem or a sequence keeps it alive
}
}  // namespace

bool Tween::isActive() const { return Live(motion_) != nullptr; }

Tween& Tween::SetDelay(float seconds) {
  // Inside a sequence the timing is fixed: the sequence has laid out its clock.
  if (auto* m = Live(motion_); m && !m->started && !m->nested) m->delay = std::max(0.0f, seconds);
  return *this;
}

Tween& Tween::SetEasing(Ease ease) {
  if (auto* m = Live(motion_)) m->ease = ease;
  return *this;
}

// A count of 0 becomes 1 and any negative count becomes kEndless. A nested motion is left alone
// because its sequence has already laid out its length from the old count.
Tween& Tween::SetPasses(int count, LoopType type) {
  if (auto* m = Live(motion_); m && !m->nested) {
    m->loops = count < 0 ? kEndless : std::max(1, count);
    m->loopType = type;
  }
  return *this;
}

// A later call replaces the earlier action. MotionSystem::Step runs it after the final Apply, so
// motions the action makes wait for the next frame.
Tween& Tween::WhenDone(std::function<void()> action) {
  if (auto* m = Live(motion_)) m->onComplete = std::move(action);
  return *this;
}

void Tween::Kill() {
  if (auto* m = Live(motion_)) m->killed = true;
}

float Tween::duration() const {
  auto* m = Live(motion_);
  return m ? m->duration : 0.0f;
}
float Tween::delay() const {
  auto* m = Live(motion_);
  return m ? m->delay : 0.0f;
}
Ease Tween::ease() const {
  auto* m = Live(motion_);
  return m ? m->ease : kDefaultEase;
}
// 0 means the motion has ended; SetPasses never stores it.
int Tween::passes() const {
  auto* m = Live(motion_);
  return m ? m->loops : 0;
}
LoopType Tween::loopType() const {
  auto* m = Live(motion_);
  return m ? m->loopType : LoopType::Restart;
}

// ---- Sequence ------------------------------------------------------------------------------

Sequence& Sequence::Append(const Tween& motion) {
  auto self = std::dynamic_pointer_cast<detail::SequenceMotion>(motion_.lock());
  auto child = motion.motion_.lock();
  if (!self || self->killed || self->complete || !child || child->killed || child->complete) {
    return *this;
  }
  // An outer sequence recorded this one's length when it was appended, so growing it now would
  // overrun its slot.
  if (self->started || self->elapsed > 0.0 || self->nested) {
    log::Warning("a sequence takes no more motions once it has begun or sits in another");
    return *this;
  }
  // Appending a sequence to itself would make it own itself and never be freed.
  if (child == self || child->nested || child->elapsed > 0.0) {
    log::Warning("a sequence takes only motions that have not begun and belong to no sequence");
    return *this;
  }
  // This marks the child nested, so MotionSystem drops it at its next sweep and the sequence keeps
  // it alive.
  self->Append(std::move(child));
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  auto self = std::dynamic_pointer_cast<detail::SequenceMotion>(motion_.lock());
  if (!self || self->killed || self->complete) return *this;
  if (self->started || self->elapsed > 0.0 || self->nested) {
    log::Warning("a sequence takes no more waits once it has begun or sits in another");
    return *this;
  }
  self->AppendInterval(std::max(0.0f, seconds));
  return *this;
}

}  // namespace engine
