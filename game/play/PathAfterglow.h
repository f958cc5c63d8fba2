#pragma once
// The drawn path stays a moment after the release: the recorder goes when the path ends, and
// this line takes its points and fades out over kFadeSeconds while the arrow flies them, so
// the plan can be set beside the flight. It goes at once with the flight (the level's end),
// and when the level is left or started again. Lives on the game root's child "plan", with the line
// (a trail that does not follow).
#include "engine/core/Component.h"
#include "engine/ui/Color.h"

namespace game {

class PathAfterglow : public engine::Cloneable<PathAfterglow> {
 public:
  static constexpr float kFadeSeconds = 1.0f;
  engine::Color color{1.0f, 1.0f, 1.0f, 1.0f};  // the drawn path's, at the moment of release

  // The one on the game root of `scene`, or nullptr.
  static PathAfterglow* Find(engine::Scene& scene);

  void OnCreate() override;
  // After the frame's routines, so that the frame in which the flight ends clears it.
  void OnAfterFrame() override;

  // The line's points and how strong it still is (1 at the release, 0 when gone).
  int points() const;
  float strength() const { return strength_; }

 private:
  void Begin();
  void Set(float strength);
  float strength_ = 0.0f;
  float age_ = 0.0f;    // seconds since the release
  bool fresh_ = false;  // begun in this frame: it fades from the next
};

}  // namespace game
