#include "engine/physics/internal/BroadPhase.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::physics {

namespace {

// A wide box reaching at most this many cells always stays with the grid; one reaching more
// only while the grid stays cheaper for it than testing it against every box.
constexpr size_t kFewCells = 16;
// Boxes whose widths size the cell, at most (about).
constexpr uint32_t kSampled = 1024;
// Up to this many boxes are swept along x rather than put in the grid.
constexpr uint32_t kFewBoxes = 64;
// Fewer wide boxes than this are matched with one another directly.
constexpr size_t kFewWide = 32;
// Marks in place of a cell.
constexpr uint32_t kWide = ~0u - 1, kLarge = ~0u;

// One test for the four plane edges: a sum with an infinity or a NaN in it is not finite.
// Edges so large that the sum overflows count as not finite too, which only costs time.
bool Finite(const Aabb& b) { return std::isfinite((b.min.x + b.max.x) + (b.min.z + b.max.z)); }

float Extent(const Aabb& b) { return std::max(b.max.x - b.min.x, b.max.z - b.min.z); }

struct Grid {
  float x0 = 0.0f, z0 = 0.0f, cell = 1.0f, inverse = 1.0f;
  int nx = 1, nz = 1;
  float lastX = 0.0f, lastZ = 0.0f;  // nx - 1 and nz - 1
  int Column(float x) const { return Cell((x - x0) * inverse, lastX); }
  int Row(float z) const { return Cell((z - z0) * inverse, lastZ); }
  // Clamped without branches (a box's edges fall either side of a cell's edge at random); a
  // NaN goes to the first cell. Never decreasing in x, so a box's low corner lies in a cell
  // between those of any two points that bound it.
  static int Cell(float f, float last) {
    return static_cast<int>(std::min(f > 0.0f ? f : 0.0f, last));
  }
  size_t Index(int row, int column) const {
    return static_cast<size_t>(row) * static_cast<size_t>(nx) + static_cast<size_t>(column);
  }
};

}  // namespace

const std::vector<std::pair<uint32_t, uint32_t>>& BroadPhase::Pairs(
    const std::vector<Aabb>& boxes, const std::vector<uint8_t>& moved) {
  pairs_.clear();
  large_.clear();
  wide_.clear();
  const auto n = static_cast<uint32_t>(boxes.size());
  if (n < 2) return pairs_;
  if (n <= kFewBoxes) {
    SweepFew(boxes, moved);
    return pairs_;
  }
  sweep_.clear();

  // Typical boxes are up to twice the median width; the median of an even sample of the boxes
  // does, the size need only be typical. A box that is not finite (a placement gone wrong)
  // stays out of the grid: it is tested against every box, as the large ones are.
  // Each box's width, read again below; a box not finite has none (a NaN).
  extent_.resize(n);
  sample_.clear();
  Aabb all{Vec3(0.0f), Vec3(0.0f)};
  const uint32_t stride = n / kSampled + 1;
  uint32_t finite = 0;
  for (uint32_t i = 0; i < n; ++i) {
    const Aabb& b = boxes[i];
    if (!Finite(b)) {
      extent_[i] = std::numeric_limits<float>::quiet_NaN();
      continue;
    }
    extent_[i] = Extent(b);
    all = finite == 0 ? b : all.Union(b);
    if (finite++ % stride == 0) sample_.push_back(extent_[i]);
  }
  if (sample_.empty()) return pairs_;
  auto middle = sample_.begin() + static_cast<long>(sample_.size() / 2);
  std::nth_element(sample_.begin(), middle, sample_.end());
  // In double: finite boxes can together span more than the largest float.
  const double width = static_cast<double>(all.max.x) - all.min.x;
  const double depth = static_cast<double>(all.max.z) - all.min.z;
  const auto spread = static_cast<float>(1e-6 * std::max(width, depth));
  const float typical = std::max({2.0f * *middle, 1e-3f, spread});
  // The cell: the widest typical box (a NaN is never typical).
  float reach = 0.0f;
  for (const float e : extent_) {
    if (e <= typical) reach = std::max(reach, e);
  }
  Grid grid;
  grid.x0 = all.min.x;
  grid.z0 = all.min.z;
  grid.cell = std::max({reach, 1e-3f, spread});
  // No more cells than a few per box, however spread out the boxes are. The cell stays a
  // float: past a third of the largest float, three cells a side hold any such field.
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
  // A typical box's low edge lies at most `reach` below the high edge of any box it meets.
  // Widened by more than the rounding of the widths and of the subtraction below, at the
  // field's largest coordinate, so the cells searched always take it in.
  const float magnitude = std::max(
      {std::abs(all.min.x), std::abs(all.max.x), std::abs(all.min.z), std::abs(all.max.z)});
  const float below = reach * (1.0f + 1e-5f) + 1e-6f * magnitude;

  // Each typical box's cell, counted. A wide box visits every cell it reaches and testing it
  // against every box costs n, so it stays with the grid only when it reaches a small part of
  // n, and all such boxes together no more than a few cells a box.
  const size_t cells = static_cast<size_t>(grid.nx) * static_cast<size_t>(grid.nz);
  cellStart_.assign(cells + 1, 0);
  home_.resize(n);
  size_t budget = 4 * static_cast<size_t>(n);
  for (uint32_t i = 0; i < n; ++i) {
    const Aabb& b = boxes[i];
    uint32_t& home = home_[i];
    const float e = extent_[i];
    if (std::isnan(e)) {
      home = kLarge;
    } else if (e <= typical) {
      home = static_cast<uint32_t>(grid.Index(grid.Row(b.min.z), grid.Column(b.min.x)));
      ++cellStart_[home];
      continue;
    } else {
      home = kWide;
      const size_t reaches =
          static_cast<size_t>(grid.Column(b.max.x) - grid.Column(b.min.x - below) + 1) *
          static_cast<size_t>(grid.Row(b.max.z) - grid.Row(b.min.z - below) + 1);
      if (reaches > kFewCells) {
        if (reaches > n / 8 || reaches > budget) {
          home = kLarge;
        } else {
          budget -= reaches;
        }
      }
    }
    (home == kWide ? wide_ : large_).push_back(i);
  }
  // Counting sort: each cell's count becomes its end, then filling from the end down leaves
  // each cell's start.
  for (size_t c = 1; c <= cells; ++c) cellStart_[c] += cellStart_[c - 1];
  items_.resize(cellStart_[cells]);
  for (uint32_t i = 0; i < n; ++i) {
    const uint32_t home = home_[i];
    if (home >= kWide) continue;
    const Aabb& b = boxes[i];
    items_[--cellStart_[home]] = {b.min.x, b.min.z, b.max.x, b.max.z, i, moved[i] ? 1u : 0u};
  }

  // Tests box `a` against the items [begin, end).
  auto against = [&](uint32_t a, float minX, float minZ, float maxX, float maxZ, bool aMoved,
                     uint32_t begin, uint32_t end) {
    for (uint32_t q = begin; q < end; ++q) {
      const Item& b = items_[q];
      if (!(minX <= b.maxX && b.minX <= maxX && minZ <= b.maxZ && b.minZ <= maxZ)) continue;
      if (!(aMoved || b.moved) || !boxes[a].Overlaps(boxes[b.box])) continue;
      pairs_.emplace_back(std::min(a, uint32_t{b.box}), std::max(a, uint32_t{b.box}));
    }
  };
  // Typical pairs, each from the first of the two in the items' order: the rest of its own
  // row from itself on, then the rows above from the column its partners' low edges can
  // reach. A row's cells lie one after another in items_.
  for (int r = 0; r < grid.nz; ++r) {
    for (int c = 0; c < grid.nx; ++c) {
      const size_t cell = grid.Index(r, c);
      for (uint32_t p = cellStart_[cell], end = cellStart_[cell + 1]; p < end; ++p) {
        const Item& a = items_[p];
        const int c0 = grid.Column(a.minX - below), c1 = grid.Column(a.maxX);
        const int r1 = grid.Row(a.maxZ);
        against(a.box, a.minX, a.minZ, a.maxX, a.maxZ, a.moved, p + 1,
                cellStart_[grid.Index(r, c1) + 1]);
        for (int row = r + 1; row <= r1; ++row) {
          against(a.box, a.minX, a.minZ, a.maxX, a.maxZ, a.moved, cellStart_[grid.Index(row, c0)],
                  cellStart_[grid.Index(row, c1) + 1]);
        }
      }
    }
  }
  // Each wide box against the typical ones in every cell it reaches.
  for (const uint32_t a : wide_) {
    const Aabb& b = boxes[a];
    const int c0 = grid.Column(b.min.x - below), c1 = grid.Column(b.max.x);
    const int r0 = grid.Row(b.min.z - below), r1 = grid.Row(b.max.z);
    for (int row = r0; row <= r1; ++row) {
      against(a, b.min.x, b.min.z, b.max.x, b.max.z, moved[a] != 0, cellStart_[grid.Index(row, c0)],
              cellStart_[grid.Index(row, c1) + 1]);
    }
  }
  // The wide boxes among themselves: directly when few, else by a grid of their own, which
  // holds fewer boxes each time (the median box is typical).
  if (wide_.size() < kFewWide) {
    for (size_t p = 0; p < wide_.size(); ++p) {
      for (size_t q = p + 1; q < wide_.size(); ++q) {
        const uint32_t a = wide_[p], b = wide_[q];
        if ((moved[a] || moved[b]) && boxes[a].Overlaps(boxes[b])) {
          pairs_.emplace_back(std::min(a, b), std::max(a, b));
        }
      }
    }
  } else {
    if (!wider_) wider_ = std::make_unique<BroadPhase>();
    wideBoxes_.clear();
    wideMoved_.clear();
    for (const uint32_t a : wide_) {
      wideBoxes_.push_back(boxes[a]);
      wideMoved_.push_back(moved[a]);
    }
    for (auto [p, q] : wider_->Pairs(wideBoxes_, wideMoved_)) {
      pairs_.emplace_back(std::min(wide_[p], wide_[q]), std::max(wide_[p], wide_[q]));
    }
  }
  // The large boxes against everything, each pair of them once.
  for (const uint32_t a : large_) {
    const Aabb& ba = boxes[a];
    for (uint32_t b = 0; b < n; ++b) {
      // Another large box: only from the earlier of the two.
      if (b == a || (b < a && home_[b] == kLarge)) continue;
      if (!moved[a] && !moved[b]) continue;
      if (ba.Overlaps(boxes[b])) pairs_.emplace_back(std::min(a, b), std::max(a, b));
    }
  }
  return pairs_;
}

void BroadPhase::SweepFew(const std::vector<Aabb>& boxes, const std::vector<uint8_t>& moved) {
  const auto n = static_cast<uint32_t>(boxes.size());
  // The boxes keep their places in the order from one step to the next, while there are as
  // many: they move little between steps, so the order is nearly right and the insertion sort
  // below is about one pass. When the count changed, the boxes are other ones.
  if (sweep_.size() != n) {
    sweep_.resize(n);
    for (uint32_t i = 0; i < n; ++i) sweep_[i].box = i;
  }
  for (Swept& s : sweep_) {
    const Aabb& b = boxes[s.box];
    // A box with a NaN meets nothing; as the highest it ends no one's sweep early.
    s.key = std::isnan(b.min.x) ? std::numeric_limits<float>::infinity() : b.min.x;
    s.minX = b.min.x;
    s.maxX = b.max.x;
    s.minY = b.min.y;
    s.maxY = b.max.y;
    s.minZ = b.min.z;
    s.maxZ = b.max.z;
    s.moved = moved[s.box] ? 1u : 0u;
  }
  for (uint32_t i = 1; i < n; ++i) {
    if (!(sweep_[i].key < sweep_[i - 1].key)) continue;
    const Swept s = sweep_[i];
    uint32_t j = i;
    do {
      sweep_[j] = sweep_[j - 1];
    } while (--j > 0 && s.key < sweep_[j - 1].key);
    sweep_[j] = s;
  }
  // A box's partners later in the order start along x before it ends.
  for (uint32_t i = 0; i < n; ++i) {
    const Swept& a = sweep_[i];
    for (uint32_t j = i + 1; j < n && sweep_[j].key <= a.maxX; ++j) {
      const Swept& b = sweep_[j];
      // Without branches but the one: most near pairs along x are far apart in z, at random.
      const bool meet = (a.moved | b.moved) & (a.minX <= b.maxX) & (b.minX <= a.maxX) &
                        (a.minY <= b.maxY) & (b.minY <= a.maxY) & (a.minZ <= b.maxZ) &
                        (b.minZ <= a.maxZ);
      if (meet) {
        const uint32_t p = a.box, q = b.box;
        pairs_.emplace_back(std::min(p, q), std::max(p, q));
      }
    }
  }
}

}  // namespace engine::physics
