#pragma once
// The scene's value animations: makes motions and advances them once a frame in the Motions
// phase (after routines, before OnAfterFrame). Get it with scene.System<MotionSystem>().
//
// Motions move a transform's world position. The start is where the object stands when the
// motion is made (for a move inside a sequence: when the sequence reaches it). A motion ends
// when its object is destroyed; it keeps running while the object is inactive.
#include <vector>

#include "engine/core/SceneSystem.h"
#include "engine/math/Math.h"
#include "engine/tween/Path.h"
#include "engine/tween/Tween.h"
#include "engine/tween/internal/Sequence.h"

namespace engine {

class SceneObject;

class MotionSystem : public SceneSystem {
 public:
  explicit MotionSystem(Scene& scene);

  // A straight move of the world position to `target` over `duration` seconds a pass.
  Tween Move(SceneObject& object, Vec3 target, float duration);
  // A move through `waypoints` (copied now) over `duration` seconds a pass, at constant speed
  // along the path for a linear ease; `resolution` samples per segment measure its length.
  Tween MovePath(SceneObject& object, std::vector<Vec3> waypoints, float duration,
                 PathType type = PathType::CatmullRom, int resolution = 10);
  // An empty sequence to fill with Append and AppendInterval.
  Sequence MakeSequence();

  // Ends every motion that moves `object` (sequences included); returns how many.
  int Kill(const SceneObject& object);
  // Motions stepped by the MotionSystem (those inside sequences count with their sequence).
  int RunningCount() const;

  void Step(FramePhase phase) override;

 private:
  Tween Add(std::shared_ptr<detail::Motion> motion);

  Scene& scene_;
  std::vector<std::shared_ptr<detail::Motion>> motions_;
};

}  // namespace engine
