#pragma once
// Inside the physics module: the pairs of boxes that overlap, found in time near linear in
// their number. Boxes go into a uniform grid over x and z (the play plane), each into the one
// cell that holds its low corner; the cell is at least as wide as the widest box of typical
// size (up to twice the median), so a box's partners lie in the cells from its own low corner
// less that width to its high corner, and each pair is looked for from the first of the two in
// the grid's order only. A box wider than that looks for its partners among the others the
// same way over the cells it reaches, and such boxes are matched with one another by a grid
// of their own; one that would reach more cells than testing it against every other box costs
// (a boundary around the field) is tested against every other box. A few boxes (the usual
// step) are swept along x instead, in the order of the last step, which the boxes' small moves
// leave nearly sorted. Each overlapping pair comes out once.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/physics/internal/Shape.h"

namespace engine::physics {

class BroadPhase {
 public:
  // The pairs (i, j), i < j, of `boxes` (fewer than 2^31) that overlap (touching counts), in no
  // given order.
  // Pairs where neither box is marked in `moved` are left out: nothing changed between them.
  const std::vector<std::pair<uint32_t, uint32_t>>& Pairs(const std::vector<Aabb>& boxes,
                                                          const std::vector<uint8_t>& moved);

 private:
  void SweepFew(const std::vector<Aabb>& boxes, const std::vector<uint8_t>& moved);

  // A box in its cell, with what the tests read, so they read one place; small, since a
  // large step's boxes fill a core's cache.
  struct Item {
    float minX, minZ, maxX, maxZ;
    uint32_t box : 31;
    uint32_t moved : 1;
  };

  // Kept between steps so a step allocates nothing once the sizes settle.
  std::vector<float> extent_;  // per box
  std::vector<float> sample_;
  std::vector<uint32_t> home_;       // per box: its cell, or one of the marks for the others
  std::vector<uint32_t> wide_;       // boxes wider than the cell that stay with the grid
  std::vector<uint32_t> large_;      // boxes tested against every box
  std::vector<uint32_t> cellStart_;  // per cell: where its boxes start in items_ (prefix sums)
  std::vector<Item> items_;          // cell after cell
  std::vector<std::pair<uint32_t, uint32_t>> pairs_;
  // The few boxes by their low x edge (a NaN counts as the highest), as they were sorted last.
  struct Swept {
    float key, minX, maxX, minY, maxY, minZ, maxZ;
    uint32_t box : 31;
    uint32_t moved : 1;
  };
  std::vector<Swept> sweep_;
  // The wide boxes among themselves: the same search over a grid sized from them.
  std::unique_ptr<BroadPhase> wider_;
  std::vector<Aabb> wideBoxes_;
  std::vector<uint8_t> wideMoved_;
};

}  // namespace engine::physics
