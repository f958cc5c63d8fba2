#pragma once
// Where every target, bomb and Mars body of a level stands, frame by frame, read from a real
// headless run of the level in which nobody touches anything. The planner aims with it; the
// candidates it makes are then checked in the game itself.
#include <memory>
#include <vector>

#include "engine/math/Math.h"
#include "game/levels/LevelCatalogue.h"

namespace app::solver {

struct Body {
  enum class Kind { Plain, Fat, Obstacle };
  Kind kind = Kind::Plain;
  float radius = 0.5f;      // of the circle around its collider's turning rectangle, on the plane
  engine::Vec2 half{0.5f};  // the collider's half extents along its own x and z, in the world
  // World (x, z) and turn (angle of its own x axis from world x, radians) after each frame
  // since the level's start; [0] is the start itself.
  std::vector<engine::Vec2> at;
  std::vector<float> turn;
  engine::Vec2 At(int frame) const;  // clamped to the frames recorded
  float TurnAt(int frame) const;
  // Distance from p to the collider's rectangle on the plane at that frame (0 inside).
  float DistanceAt(int frame, engine::Vec2 p) const;
};

struct LevelMotion {
  int level = 0;
  std::vector<Body> bodies;  // targets to destroy (plain and fat) and obstacles
  int targets() const;
};

LevelMotion RecordLevelMotion(int level, std::shared_ptr<const game::LevelCatalogue> catalogue,
                              int frames);

}  // namespace app::solver
