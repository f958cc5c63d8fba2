#pragma once
// Plays a kept stroke into the level just started: in the pointer's own phase of each frame
// it presses the launcher at the stroke's press frame, holds the stroke's finger of the frame
// for the path recorder to read, and releases at its release frame, exactly where the
// pointer did these things when the stroke was drawn. It stops once the stroke is over or
// the watched level is left.
#include <optional>

#include "engine/core/SceneSystem.h"
#include "engine/math/Math.h"
#include "game/progress/Stroke.h"

namespace game {

class StrokePlayback : public engine::SceneSystem {
 public:
  explicit StrokePlayback(engine::Scene& scene);

  // Plays `stroke` from `startFrame`, the frame in which its level was started.
  void Play(Stroke stroke, long startFrame);
  void Stop();
  bool playing() const { return stroke_.has_value(); }
  // The finger of this frame, on the play plane.
  engine::Vec3 finger() const { return finger_; }

  void Step(engine::FramePhase phase) override;

 private:
  engine::Scene& scene_;
  std::optional<Stroke> stroke_;
  long start_ = 0;
  engine::Vec3 finger_{0.0f};
};

}  // namespace game
