#pragma once
// The hint's ghost: during the attempt the hint shows, a faint arrow runs the solver's stroke
// at the real speed, in step with the moving targets, so the player sees when to press and how
// fast to draw, not only where. Its clock starts when the attempt's fade has cleared, as the
// solver's did: it waits the stroke's frames at the launcher, then follows the stroke one
// point a frame as the finger drew it, then flies it as the arrow would (one point a frame,
// then straight on) until it leaves the field. The strokes are the stored replays of the 88
// levels (their "frames" before the press, "move" lines and release); a level played on its
// own has its proof's line but no ghost, its proof keeps no timing. Lives on the game root's
// child "ghost", beside the hint's line; its child "body" is what is drawn.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/KeptFind.h"
#include "engine/math/Math.h"

namespace game {

class HintGuide;

// A stored stroke with its timing.
struct TimedStroke {
  int wait = 0;                      // frames between the level's start and the press
  std::vector<engine::Vec2> points;  // the finger's, world (x, z), one a frame after the press
  // Reads a replay; nothing without a press or a move.
  static std::optional<TimedStroke> Parse(const std::string& replay);
};

class GhostArrow : public engine::Cloneable<GhostArrow> {
 public:
  static constexpr float kFinalStep = 1.5f;  // units a frame of the straight flight, as the arrow
  static constexpr int kMaxFinalFrames = 60;

  // The one on the game root of `scene`, or nullptr.
  static GhostArrow* Find(engine::Scene& scene);

  void OnCreate() override;
  // After the frame's routines: the frame in which the fade clears is the clock's 0.
  void OnAfterFrame() override;

  // Frames since the attempt's fade cleared while the ghost runs; nothing otherwise.
  std::optional<int> clock() const { return clock_; }
  // Where the ghost arrow is on the play plane (x, z), while it runs.
  std::optional<engine::Vec2> at() const { return at_; }

 private:
  // Where the stroke puts the ghost arrow `c` frames after the fade (nothing once it has
  // left), and the pen that draws it (nothing but while drawing); `rest` is the arrow's place
  // before the shot, `launcher` the press's.
  std::optional<engine::Vec2> ArrowAt(int c, engine::Vec2 rest) const;
  std::optional<engine::Vec2> PenAt(int c, engine::Vec2 launcher) const;
  void Place(const char* child, std::optional<engine::Vec2> at, engine::Vec2 previous);
  void Hide();

  // The hint's guide (a child by name of the game root), looked up again when the tree changes.
  engine::KeptFind<HintGuide> hint_;
  int level_ = -1;  // the level whose stroke is loaded
  std::optional<TimedStroke> stroke_;
  std::optional<int> clock_;
  std::optional<engine::Vec2> at_;
};

}  // namespace game
