#pragma once
// Inside the physics module: the pairs of boxes that overlap, found in time near linear in
// their number. Boxes go into a uniform grid over x and z (the play plane) whose cell is sized
// from the boxes themselves; a box that would cover many cells (a boundary around the field)
// is kept aside and checked against every other box. Each overlapping pair comes out once.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/physics/Shape.h"

namespace engine::physics {

class BroadPhase {
 public:
  // The pairs (i, j), i < j, of `boxes` that overlap (touching counts), in no given order.
  // Pairs where neither box is marked in `moved` are left out: nothing changed between them.
  const std::vector<std::pair<uint32_t, uint32_t>>& Pairs(const std::vector<Aabb>& boxes,
                                                          const std::vector<uint8_t>& moved);

 private:
  void Report(uint32_t a, uint32_t b);

  const std::vector<Aabb>* boxes_ = nullptr;
  const std::vector<uint8_t>* moved_ = nullptr;
  // Kept between steps so a step allocates nothing once the sizes settle.
  std::vector<float> extents_;
  std::vector<uint32_t> large_;
  std::vector<uint32_t> cellStart_;  // per cell: where its boxes start in items_ (prefix sums)
  std::vector<uint32_t> items_;      // box indices, cell after cell
  std::vector<uint32_t> next_;       // per cell: where its next box is written
  std::vector<std::pair<uint32_t, uint32_t>> pairs_;
};

}  // namespace engine::physics
