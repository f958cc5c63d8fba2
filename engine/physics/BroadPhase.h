#pragma once
// Inside the physics module: the pairs of boxes that overlap, found in time near linear in
// their number. Boxes go into a uniform grid over x and z (the play plane) whose cell is sized
// from the boxes themselves; a box that would cover more cells than testing it against every
// other box costs (a boundary around the field) is kept aside and checked against every other
// box. Each overlapping pair comes out once.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/physics/Shape.h"

namespace engine::physics {

class BroadPhase {
 public:
  // The pairs (i, j), i < j, of `boxes` (fewer than 2^31) that overlap (touching counts), in no
  // given order.
  // Pairs where neither box is marked in `moved` are left out: nothing changed between them.
  const std::vector<std::pair<uint32_t, uint32_t>>& Pairs(const std::vector<Aabb>& boxes,
                                                          const std::vector<uint8_t>& moved);

 private:
  // The cells a box covers; kept aside when `c0` is negative.
  struct Span {
    int32_t c0, c1, r0, r1;
  };
  // A box in one cell, with what the test within the cell reads, so it reads one place; small,
  // since the cells' copies of a large step's boxes fill a core's cache.
  struct Item {
    float minX, minZ, maxX, maxZ;
    uint32_t box : 31;
    uint32_t moved : 1;
  };

  // Kept between steps so a step allocates nothing once the sizes settle.
  std::vector<float> extents_;
  std::vector<Span> spans_;
  std::vector<uint32_t> large_;
  std::vector<uint32_t> cellStart_;  // per cell: where its boxes start in items_ (prefix sums)
  std::vector<Item> items_;          // cell after cell
  std::vector<std::pair<uint32_t, uint32_t>> pairs_;
};

}  // namespace engine::physics
