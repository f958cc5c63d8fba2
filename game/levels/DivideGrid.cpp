/*
 * Builds the point list that level data indexes. OnFirstFrame calls InitSetting unless
 * isPointsSetting is already true, and InitSetting passes each raw position through
 * GetNearestPointOnGrid, which snaps it to the lattice anchored at the object.
 */
#include "game/levels/DivideGrid.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/log/Log.h"

namespace game {

void DivideGrid::OnCreate() { points.clear(); }

void DivideGrid::OnFirstFrame() {
  if (!isPointsSetting) InitSetting();
}

void DivideGrid::InitSetting() {
  // A spacing of 0, or one too small to move the loop on at the far edge, would loop for ever.
  if (!(size > 0.0f) || !std::isfinite(size) ||
      static_cast<float>(height) + size == static_cast<float>(height)) {
    engine::log::Error("DivideGrid \"{}\": size {} is not a usable spacing; no grid points", name(),
                       size);
    return;
  }
  // The x loop must stay outermost: at size 1, index 36 is column 1, row 1, and swapping the loops
  // would renumber the points.
  for (float x = 1.0f; x < width; x += size) {
    for (float z = startPoint; z < height; z += size) {
      points.push_back(GetNearestPointOnGrid({x, 0.0f, z}));
    }
  }
  isPointsSetting = true;
}

engine::Vec3 DivideGrid::GetNearestPointOnGrid(engine::Vec3 position) const {
  engine::Vec3 p = transform().position();
  engine::Vec3 d = position - p;
  engine::Vec3 n{static_cast<float>(engine::RoundHalfToEven(d.x / size)),
                 static_cast<float>(engine::RoundHalfToEven(d.y / size)),
                 static_cast<float>(engine::RoundHalfToEven(d.z / size))};
  return n * size + p;
}

}  // namespace game
