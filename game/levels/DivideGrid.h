#pragma once
// The play-field grid: the lattice of points on which levels place and aim their targets.
// With size 1 it holds 665 points, column by column: index i is at x = 1 + i / 35,
// z = 5 + i % 35 (relative to the grid's object), y = 0.
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace game {

class DivideGrid : public engine::Cloneable<DivideGrid> {
 public:
  std::vector<engine::Vec3> points;  // world positions, in index order
  float size = 1.0f;                 // spacing in world units; must be greater than 0
  bool isPointsSetting = false;
  static constexpr int width = 20;      // columns run while x is below 20
  static constexpr int height = 40;     // rows run while z is below 40
  static constexpr int startPoint = 5;  // the first row is at z = 5

  void OnCreate() override;
  void OnFirstFrame() override;

  // Appends the lattice to `points` and sets isPointsSetting.
  void InitSetting();
  // The lattice point nearest to `position`; halfway cases go to the even neighbour.
  engine::Vec3 GetNearestPointOnGrid(engine::Vec3 position) const;
};

}  // namespace game
