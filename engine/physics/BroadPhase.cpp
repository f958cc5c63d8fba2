#include "engine/physics/BroadPhase.h"

#include <algorithm>
#include <cmath>

namespace engine::physics {

namespace {

// A box over at most this many cells is always in the grid; a bigger one only while the grid
// stays cheaper for it than testing it against every box.
constexpr size_t kFewCells = 16;
// Boxes whose widths size the cell, at most (about).
constexpr uint32_t kSampled = 1024;

// One test for the four plane edges: a sum with an infinity or a NaN in it is not finite.
// Edges so large that the sum overflows count as not finite too, which only costs time.
bool Finite(const Aabb& b) { return std::isfinite((b.min.x + b.max.x) + (b.min.z + b.max.z)); }

struct Grid {
  float x0 = 0.0f, z0 = 0.0f, cell = 1.0f, inverse = 1.0f;
  int nx = 1, nz = 1;
  float lastX = 0.0f, lastZ = 0.0f;  // nx - 1 and nz - 1
  int Column(float x) const { return Cell((x - x0) * inverse, lastX); }
  int Row(float z) const { return Cell((z - z0) * inverse, lastZ); }
  // Clamped without branches (a box's edges fall either side of a cell's edge at random); a
  // NaN goes to the first cell.
  static int Cell(float f, float last) {
    return static_cast<int>(std::min(f > 0.0f ? f : 0.0f, last));
  }
};

}  // namespace

const std::vector<std::pair<uint32_t, uint32_t>>& BroadPhase::Pairs(
    const std::vector<Aabb>& boxes, const std::vector<uint8_t>& moved) {
  pairs_.clear();
  large_.clear();
  const auto n = static_cast<uint32_t>(boxes.size());
  if (n < 2) return pairs_;

  // The cell: twice the median box width, so a typical box lies in one to four cells; the
  // median of an even sample of the boxes does, the size need only be typical. A box that is
  // not finite (a placement gone wrong) stays out of the grid: it is checked against every
  // box, as the large ones are.
  extents_.clear();
  Aabb all{Vec3(0.0f), Vec3(0.0f)};
  const uint32_t stride = n / kSampled + 1;
  uint32_t finite = 0;
  for (uint32_t i = 0; i < n; ++i) {
    const Aabb& b = boxes[i];
    if (!Finite(b)) continue;
    all = finite == 0 ? b : all.Union(b);
    if (finite++ % stride == 0) extents_.push_back(std::max(b.max.x - b.min.x, b.max.z - b.min.z));
  }
  if (extents_.empty()) return pairs_;
  auto middle = extents_.begin() + static_cast<long>(extents_.size() / 2);
  std::nth_element(extents_.begin(), middle, extents_.end());
  Grid grid;
  grid.x0 = all.min.x;
  grid.z0 = all.min.z;
  const float width = all.max.x - all.min.x, depth = all.max.z - all.min.z;
  grid.cell = std::max({2.0f * *middle, 1e-3f, 1e-6f * std::max(width, depth)});
  // No more cells than a few per box, however spread out the boxes are.
  const double limit = 4.0 * n + 16.0;
  while (true) {
    double nx = std::floor(width / grid.cell) + 1.0, nz = std::floor(depth / grid.cell) + 1.0;
    if (nx * nz <= limit) {
      grid.nx = static_cast<int>(nx);
      grid.nz = static_cast<int>(nz);
      break;
    }
    grid.cell *= 1.5f;
  }
  grid.inverse = 1.0f / grid.cell;
  grid.lastX = static_cast<float>(grid.nx - 1);
  grid.lastZ = static_cast<float>(grid.nz - 1);

  // Each box's cells, once. A box over many cells costs as many visits as it covers and
  // testing it against every box costs n, so it goes into the grid only when it covers a small
  // part of n, and all such boxes together no more than a few cells a box.
  const size_t cells = static_cast<size_t>(grid.nx) * static_cast<size_t>(grid.nz);
  cellStart_.assign(cells + 1, 0);
  spans_.resize(n);
  size_t budget = 4 * static_cast<size_t>(n);
  for (uint32_t i = 0; i < n; ++i) {
    const Aabb& b = boxes[i];
    Span& s = spans_[i];
    s = {-1, -1, -1, -1};
    if (Finite(b)) {
      s = {grid.Column(b.min.x), grid.Column(b.max.x), grid.Row(b.min.z), grid.Row(b.max.z)};
      const size_t covers =
          static_cast<size_t>(s.c1 - s.c0 + 1) * static_cast<size_t>(s.r1 - s.r0 + 1);
      if (covers > kFewCells) {
        if (covers > n / 8 || covers > budget) {
          s.c0 = -1;
        } else {
          budget -= covers;
        }
      }
    }
    if (s.c0 < 0) {
      large_.push_back(i);
      continue;
    }
    for (int r = s.r0; r <= s.r1; ++r) {
      uint32_t* row = &cellStart_[static_cast<size_t>(r) * grid.nx];
      for (int c = s.c0; c <= s.c1; ++c) ++row[c];
    }
  }
  // Counting sort: each cell's count becomes its end, then filling from the end down leaves
  // each cell's start.
  for (size_t c = 1; c <= cells; ++c) cellStart_[c] += cellStart_[c - 1];
  items_.resize(cellStart_[cells]);
  for (uint32_t i = 0; i < n; ++i) {
    const Span& s = spans_[i];
    if (s.c0 < 0) continue;
    const Aabb& b = boxes[i];
    const Item item{b.min.x, b.min.z, b.max.x, b.max.z, i, moved[i] ? 1u : 0u};
    for (int r = s.r0; r <= s.r1; ++r) {
      uint32_t* row = &cellStart_[static_cast<size_t>(r) * grid.nx];
      for (int c = s.c0; c <= s.c1; ++c) items_[--row[c]] = item;
    }
  }

  // Pairs within each cell; a pair sharing several cells is reported by the cell that holds
  // the low corner of their overlap only (found from the boxes in the cell: a cell's index
  // grows with the coordinate, so the corner's cell is that of the larger low edges).
  for (int r = 0; r < grid.nz; ++r) {
    for (int c = 0; c < grid.nx; ++c) {
      const size_t cell = static_cast<size_t>(r) * grid.nx + c;
      const uint32_t begin = cellStart_[cell], end = cellStart_[cell + 1];
      for (uint32_t p = begin; p + 1 < end; ++p) {
        const Item& a = items_[p];
        for (uint32_t q = p + 1; q < end; ++q) {
          const Item& b = items_[q];
          if (!(a.minX <= b.maxX && b.minX <= a.maxX && a.minZ <= b.maxZ && b.minZ <= a.maxZ)) {
            continue;
          }
          if (grid.Column(std::max(a.minX, b.minX)) != c ||
              grid.Row(std::max(a.minZ, b.minZ)) != r) {
            continue;
          }
          if (!(a.moved | b.moved) || !boxes[a.box].Overlaps(boxes[b.box])) continue;
          const uint32_t i = a.box, j = b.box;
          pairs_.emplace_back(std::min(i, j), std::max(i, j));
        }
      }
    }
  }
  // The large boxes against everything, each pair of them once.
  for (const uint32_t a : large_) {
    const Aabb& ba = boxes[a];
    for (uint32_t b = 0; b < n; ++b) {
      // Another large box: only from the earlier of the two.
      if (b == a || (b < a && spans_[b].c0 < 0)) continue;
      if (!moved[a] && !moved[b]) continue;
      if (ba.Overlaps(boxes[b])) pairs_.emplace_back(std::min(a, b), std::max(a, b));
    }
  }
  return pairs_;
}

}  // namespace engine::physics
