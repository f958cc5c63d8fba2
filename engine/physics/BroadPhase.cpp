#include "engine/physics/BroadPhase.h"

#include <algorithm>
#include <cmath>

namespace engine::physics {

namespace {

// A box over more cells than this in either direction is checked against every box instead.
constexpr int kMaxCellsAcross = 4;

bool Finite(const Aabb& b) {
  return std::isfinite(b.min.x) && std::isfinite(b.min.z) && std::isfinite(b.max.x) &&
         std::isfinite(b.max.z);
}

struct Grid {
  float x0 = 0.0f, z0 = 0.0f, cell = 1.0f;
  int nx = 1, nz = 1;
  int Column(float x) const { return Cell((x - x0) / cell, nx); }
  int Row(float z) const { return Cell((z - z0) / cell, nz); }
  static int Cell(float f, int n) {
    if (!(f > 0.0f)) return 0;  // NaN too
    return f >= static_cast<float>(n - 1) ? n - 1 : static_cast<int>(f);
  }
};

}  // namespace

void BroadPhase::Report(uint32_t a, uint32_t b) {
  if (!(*moved_)[a] && !(*moved_)[b]) return;
  if (!(*boxes_)[a].Overlaps((*boxes_)[b])) return;
  pairs_.emplace_back(std::min(a, b), std::max(a, b));
}

const std::vector<std::pair<uint32_t, uint32_t>>& BroadPhase::Pairs(
    const std::vector<Aabb>& boxes, const std::vector<uint8_t>& moved) {
  boxes_ = &boxes;
  moved_ = &moved;
  pairs_.clear();
  large_.clear();
  const auto n = static_cast<uint32_t>(boxes.size());
  if (n < 2) return pairs_;

  // The cell: twice the median box width, so a typical box lies in one to four cells. A box
  // that is not finite (a placement gone wrong) stays out of the grid: it is checked against
  // every box, as the large ones are.
  extents_.clear();
  Aabb all{Vec3(0.0f), Vec3(0.0f)};
  for (uint32_t i = 0; i < n; ++i) {
    const Aabb& b = boxes[i];
    if (!Finite(b)) continue;
    all = extents_.empty() ? b : all.Union(b);
    extents_.push_back(std::max(b.max.x - b.min.x, b.max.z - b.min.z));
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

  // Counting sort of the boxes into their cells.
  const size_t cells = static_cast<size_t>(grid.nx) * static_cast<size_t>(grid.nz);
  cellStart_.assign(cells + 1, 0);
  auto span = [&](const Aabb& b, int& c0, int& c1, int& r0, int& r1) {
    if (!Finite(b)) return false;
    c0 = grid.Column(b.min.x);
    c1 = grid.Column(b.max.x);
    r0 = grid.Row(b.min.z);
    r1 = grid.Row(b.max.z);
    return c1 - c0 < kMaxCellsAcross && r1 - r0 < kMaxCellsAcross;
  };
  for (uint32_t i = 0; i < n; ++i) {
    int c0 = 0, c1 = 0, r0 = 0, r1 = 0;
    if (!span(boxes[i], c0, c1, r0, r1)) {
      large_.push_back(i);
      continue;
    }
    for (int r = r0; r <= r1; ++r) {
      for (int c = c0; c <= c1; ++c) ++cellStart_[static_cast<size_t>(r) * grid.nx + c + 1];
    }
  }
  for (size_t c = 0; c < cells; ++c) cellStart_[c + 1] += cellStart_[c];
  items_.resize(cellStart_[cells]);
  next_.assign(cellStart_.begin(), cellStart_.end() - 1);
  for (uint32_t i = 0, l = 0; i < n; ++i) {
    if (l < large_.size() && large_[l] == i) {
      ++l;
      continue;
    }
    int c0 = 0, c1 = 0, r0 = 0, r1 = 0;
    span(boxes[i], c0, c1, r0, r1);
    for (int r = r0; r <= r1; ++r) {
      for (int c = c0; c <= c1; ++c) items_[next_[static_cast<size_t>(r) * grid.nx + c]++] = i;
    }
  }

  // Pairs within each cell; a pair sharing several cells is reported by the cell that holds
  // the low corner of their overlap only.
  for (int r = 0; r < grid.nz; ++r) {
    for (int c = 0; c < grid.nx; ++c) {
      const size_t cell = static_cast<size_t>(r) * grid.nx + c;
      const uint32_t begin = cellStart_[cell], end = cellStart_[cell + 1];
      for (uint32_t p = begin; p < end; ++p) {
        const uint32_t a = items_[p];
        const Aabb& ba = boxes[a];
        for (uint32_t q = p + 1; q < end; ++q) {
          const uint32_t b = items_[q];
          const Aabb& bb = boxes[b];
          if (grid.Column(std::max(ba.min.x, bb.min.x)) != c ||
              grid.Row(std::max(ba.min.z, bb.min.z)) != r) {
            continue;
          }
          Report(a, b);
        }
      }
    }
  }
  // The large boxes against everything, each pair of them once.
  for (size_t l = 0; l < large_.size(); ++l) {
    const uint32_t a = large_[l];
    for (uint32_t b = 0; b < n; ++b) {
      if (b == a) continue;
      // Another large box: only from the earlier of the two.
      if (std::binary_search(large_.begin(), large_.end(), b) && b < a) continue;
      Report(a, b);
    }
  }
  return pairs_;
}

}  // namespace engine::physics
