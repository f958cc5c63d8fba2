#pragma once
// The path recorder: made from a template when the launcher is pressed, it follows the first
// touch on the play plane and records a point each time the finger has moved more than
// `threshold` from the last one, at most one a frame (the frame's last position). Drawing
// spends the level's budget: each frame its duration, each point its distance times
// GameManager::distMultiValue. The line it draws (a trail on the template) also takes the
// points the finger passed through between recorded points within a frame's step, at the same
// spacing, so a fast flick shows the line the finger drew.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "game/levels/PlayPlane.h"

namespace game {

// A recorded path. Shared, so that the arrow flies the recorder's own list after the
// recorder is gone.
using PathPoints = std::shared_ptr<std::vector<engine::Vec3>>;

class ArrowPath : public engine::Cloneable<ArrowPath> {
 public:
  static constexpr float kPlaneHeight = kPlayPlaneHeight;  // recorded points lie at this height

  engine::Vec3 mousePos{0.0f};       // last screen position of the first touch, z = 0
  engine::Vec3 mouseWorldPos{0.0f};  // mousePos on the play plane
  PathPoints points = std::make_shared<std::vector<engine::Vec3>>();
  engine::Vec3 lastPoint{0.0f};  // the last recorded point; at the press, the press point
  static constexpr float threshold = 0.1f;
  bool isPathCreateAble = false;

  ArrowPath() = default;
  // Every recorder gets a new, empty list of its own.
  ArrowPath(const ArrowPath& other);

  // Reads the finger, makes it the last point and moves the recorder there.
  void SetlastPoint();
  // Clears the points, then SetlastPoint.
  void InitArrowPath();
  // The list itself, not a copy.
  const PathPoints& GetPathPoints() const { return points; }

  void OnFrame() override;

 private:
  std::vector<engine::Vec3> passed_;  // passed since the last recorded point, for the line

  // The first touch (or the last position seen) projected onto the play plane; at the press,
  // where the finger landed.
  void ReadFinger(bool atPress = false);
  // This step's moves before its last, after its press (if any) and before the lift: the
  // points passed on the way to the frame's position, kept for the line at its spacing.
  void NotePassed();
  engine::Vec3 OnPlane(engine::Vec2 screen) const;
};

}  // namespace game
