#pragma once
// Inside the tween module: the state of one motion and the three kinds of motion. Callers use
// Tween, Sequence and MotionSystem instead.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Path.h"
#include "engine/tween/Tween.h"

namespace engine::detail {

class Motion {
 public:
  virtual ~Motion() = default;

  float duration = 0.0f;  // one pass
  float delay = 0.0f;
  int loops = 1;  // kEndless for no end
  LoopType loopType = LoopType::Restart;
  Ease ease = kDefaultEase;
  std::function<void()> onComplete;

  double elapsed = 0.0;  // seconds since the clock started, delay included
  bool started = false;  // the delay is over
  bool killed = false;
  bool complete = false;
  bool nested = false;  // played by a sequence, not by the MotionSystem

  // Seconds from the clock's start to the end of the last pass; one pass if endless.
  double PlayLength() const;
  // Places the motion `t` seconds after its clock started. `outerIncrements` are passes of an
  // incremental sequence around it. True when `t` is at or past the end of the last pass.
  bool GoTo(double t, int outerIncrements);

  virtual bool TargetsAlive() const = 0;
  virtual bool Moves(const SceneObject& object) const = 0;
  // Forgets the start taken so far; the next placement takes it anew.
  virtual void ForgetStart() {}

 protected:
  // `eased`: the eased progress through pass `loop` (1 is the pass's end in its own direction
  // of travel already folded in); `increments`: whole travels to add for incremental loops.
  virtual void Apply(float eased, int loop, int increments) = 0;
};

// A motion of one object's world position; its start is taken at the first placement after
// it is made or forgotten.
class ObjectMotion : public Motion {
 public:
  explicit ObjectMotion(SceneObject& object) : target_(&object) {}
  bool TargetsAlive() const override { return static_cast<bool>(target_); }
  bool Moves(const SceneObject& object) const override { return target_ == &object; }
  void ForgetStart() override { captured_ = false; }

 protected:
  Handle<SceneObject> target_;
  bool captured_ = false;
};

// Moves a world position in a straight line.
class MoveMotion : public ObjectMotion {
 public:
  MoveMotion(SceneObject& object, Vec3 to);

 protected:
  void Apply(float eased, int loop, int increments) override;

 private:
  Vec3 from_{0.0f};
  Vec3 to_;
};

// Moves a world position along a waypoint path measured by arc length.
class PathMotion : public ObjectMotion {
 public:
  PathMotion(SceneObject& object, std::vector<Vec3> waypoints, PathType type, int resolution);

 protected:
  void Apply(float eased, int loop, int increments) override;

 private:
  void Capture();
  std::vector<Vec3> waypoints_;  // the motion's own copy
  PathType type_;
  int resolution_;
  Path path_;
};

// Children placed on a common clock; the sequence's pass is the span of all of them.
class SequenceMotion : public Motion {
 public:
  SequenceMotion() { ease = Ease::Linear; }
  void Append(std::shared_ptr<Motion> child);
  void AppendInterval(float seconds) { duration += seconds; }
  bool TargetsAlive() const override;
  bool Moves(const SceneObject& object) const override;
  void ForgetStart() override;

 protected:
  void Apply(float eased, int loop, int increments) override;

 private:
  struct Item {
    std::shared_ptr<Motion> motion;
    double start;
    double length;
  };
  // Plays the sequence's own time from `from` to `to` (either direction).
  void Walk(double from, double to, int increments);

  std::vector<Item> items_;
  double last_ = 0.0;
  int lastLoop_ = 0;
  int lastIncrements_ = 0;
  bool applied_ = false;
};

}  // namespace engine::detail
