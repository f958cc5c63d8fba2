/*
 * Turns a motion's clock into positions of its objects. GoTo maps an absolute time to a pass, an
 * eased fraction and a count of increments and hands them to Apply, which places an object or, in
 * a sequence, drives the children's own GoTo through Walk. Moves and paths capture their start
 * when made, and again on the first Apply after a sequence made them forget it. A sequence
 * remembers where its last Apply stopped, so that children are visited in play order.
 */
#include "engine/tween/internal/Motion.h"

#include <algorithm>
#include <cmath>

namespace engine::detail {

// ---- Clock ---------------------------------------------------------------------------------

double Motion::PlayLength() const {
  const int passes = loops > 0 ? loops : 1;
  return static_cast<double>(delay) + static_cast<double>(duration) * passes;
}

bool Motion::GoTo(double t, int outerIncrements) {
  if (t < delay) {
    // Only a sequence ever turns a motion's clock back; then it returns to its start.
    if (started) Apply(Evaluate(ease, 0.0f), 0, outerIncrements);
    return false;
  }
  started = true;
  const double play = t - delay;
  // Also guards the divisions by duration below, and ends a motion without length even when its
  // passes are endless.
  if (duration <= 0.0f) {  // nothing to play over time: the end at once
    Apply(Evaluate(ease, 1.0f), 0, outerIncrements);
    return true;
  }
  const int passes = loops == 0 ? 1 : loops;
  int loop;
  double within;
  bool done = false;
  if (passes > 0 && play >= static_cast<double>(duration) * passes) {
    // Pins the end to the last pass: with duration 2 and 3 passes, play 6 gives loop 2 at fraction
    // 1; the division below would give loop 3 at fraction 0, back at the start.
    loop = passes - 1;
    within = duration;
    done = true;
  } else {
    loop = static_cast<int>(std::floor(play / duration));
    within = play - static_cast<double>(loop) * duration;
  }
  float u = static_cast<float>(within / duration);
  if (loopType == LoopType::Yoyo && loop % 2 == 1) u = 1.0f - u;
  const int increments = (loopType == LoopType::Incremental ? loop : 0) + outerIncrements;
  Apply(Evaluate(ease, u), loop, increments);
  return done;
}

// ---- Straight move -------------------------------------------------------------------------

MoveMotion::MoveMotion(SceneObject& object, Vec3 to) : ObjectMotion(object), to_(to) {
  from_ = object.transform.position();
  captured_ = true;
}

void MoveMotion::Apply(float eased, int, int increments) {
  SceneObject* o = target_.Get();
  if (!o) return;
  if (!captured_) {
    from_ = o->transform.position();
    captured_ = true;
  }
  // From 0 to 10, with 2 increments and eased 0.5, this lands on 25.
  o->transform.SetPosition(from_ + (to_ - from_) * (static_cast<float>(increments) + eased));
}

// ---- Path ----------------------------------------------------------------------------------

PathMotion::PathMotion(SceneObject& object, std::vector<Vec3> waypoints, PathType type,
                       int resolution)
    : ObjectMotion(object), waypoints_(std::move(waypoints)), type_(type), resolution_(resolution) {
  Capture();
}

void PathMotion::Capture() {
  if (SceneObject* o = target_.Get()) {
    path_ = Path(o->transform.position(), waypoints_, type_, resolution_);
    captured_ = true;
  }
}

void PathMotion::Apply(float eased, int, int increments) {
  SceneObject* o = target_.Get();
  if (!o) return;
  if (!captured_) Capture();
  Vec3 p = path_.Evaluate(eased);
  if (increments != 0) p += (path_.end() - path_.start()) * static_cast<float>(increments);
  o->transform.SetPosition(p);
}

// ---- Sequence ------------------------------------------------------------------------------

void SequenceMotion::Append(std::shared_ptr<Motion> child) {
  child->nested = true;
  // Earlier children may move the same object, so the start taken at creation no longer holds.
  child->ForgetStart();
  if (child->loops < 0) child->loops = 1;
  const double length = child->PlayLength();
  // Lengths 2.5 and 1 get starts 0 and 2.5, and the duration grows to 3.5.
  items_.push_back({std::move(child), duration, length});
  duration += static_cast<float>(length);
}

// One destroyed target makes this false, and MotionSystem::Step then kills the whole sequence.
bool SequenceMotion::TargetsAlive() const {
  return std::all_of(items_.begin(), items_.end(),
                     [](const Item& i) { return i.motion->TargetsAlive(); });
}

bool SequenceMotion::Moves(const SceneObject& object) const {
  return std::any_of(items_.begin(), items_.end(),
                     [&](const Item& i) { return i.motion->Moves(object); });
}

void SequenceMotion::ForgetStart() {
  for (Item& i : items_) i.motion->ForgetStart();
  applied_ = false;
}

void SequenceMotion::Walk(double from, double to, int increments) {
  if (to >= from) {
    for (Item& i : items_) {
      // Visits each child the interval touches, ends included. With children at 0-1 and 1-3, a
      // walk from 0.8 to 1.5 first puts the first at its end, then the second at 0.5, so the
      // second captures its start where the first finished.
      if (i.start <= to && i.start + i.length >= from) {
        i.motion->GoTo(std::clamp(to - i.start, 0.0, i.length), increments);
      }
    }
  } else {
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
      if (it->start <= from && it->start + it->length >= to) {
        it->motion->GoTo(std::clamp(to - it->start, 0.0, it->length), increments);
      }
    }
  }
}

void SequenceMotion::Apply(float eased, int loop, int increments) {
  const double span = duration;
  const double now = static_cast<double>(eased) * span;
  if (!applied_) {
    // Nothing placed yet: play from the very start, so every move takes its start in order.
    applied_ = true;
    last_ = 0.0;
    lastLoop_ = 0;
    // Keeps only the outer share, as pass 0 has no increments of its own: loop 2 with 3 increments
    // leaves 1.
    lastIncrements_ = increments - (loopType == LoopType::Incremental ? loop : 0);
  }
  if (loop == lastLoop_) {
    Walk(last_, now, increments);
  } else {
    const bool yoyo = loopType == LoopType::Yoyo;
    const double lastEnd = (yoyo && lastLoop_ % 2 == 1) ? 0.0 : span;
    Walk(last_, lastEnd, lastIncrements_);  // finish the pass that was playing
    if (yoyo) {
      const double passStart = loop % 2 == 1 ? span : 0.0;
      // From loop 0 to 2 the last pass ended at span but this one starts at 0, so the children are
      // walked back first; from 0 to 1 both are span.
      if (passStart != lastEnd) Walk(lastEnd, passStart, increments);  // passes skipped
      Walk(passStart, now, increments);
    } else {
      // Back to the start: undo the moves last to first, so each object ends where it began.
      for (auto it = items_.rbegin(); it != items_.rend(); ++it) it->motion->GoTo(0.0, increments);
      // The rewind already used the new increments, so in the second Incremental pass a child
      // moving 0 to 10 replays from 10.
      Walk(0.0, now, increments);
    }
  }
  last_ = now;
  lastLoop_ = loop;
  lastIncrements_ = increments;
}

}  // namespace engine::detail
