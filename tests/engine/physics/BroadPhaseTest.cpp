// The grid finds exactly the overlapping pairs a test of every pair finds, each once, for
// boxes of every size: tiny, typical, spanning the field, and one gone non-finite.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <utility>

#include "engine/math/Random.h"
#include "engine/physics/internal/BroadPhase.h"

namespace engine::physics {
namespace {

using Pairs = std::set<std::pair<uint32_t, uint32_t>>;

// The reference answer by brute force. The lower index comes first in each pair, so the grid must
// give its pairs the same way round for the two sets to be equal. A pair in which neither box
// moved is left out.
Pairs EveryPair(const std::vector<Aabb>& boxes, const std::vector<uint8_t>& moved) {
  Pairs out;
  for (uint32_t i = 0; i < boxes.size(); ++i) {
    for (uint32_t j = i + 1; j < boxes.size(); ++j) {
      if ((moved[i] || moved[j]) && boxes[i].Overlaps(boxes[j])) out.insert({i, j});
    }
  }
  return out;
}

TEST(BroadPhaseTest, FindsWhatEveryPairFindsOnce) {
  for (uint64_t seed : {1, 2, 3}) {
    Random random(seed);
    std::vector<Aabb> boxes;
    std::vector<uint8_t> moved;
    for (int i = 0; i < 600; ++i) {
      Vec3 at{random.Range(0.0f, 20.0f), random.Range(-1.0f, 1.0f), random.Range(0.0f, 40.0f)};
      float r = random.Range(0.0f, 1.0f);
      Vec3 half = r < 0.05f   ? Vec3(0.0f)  // a point
                  : r < 0.95f ? Vec3(random.Range(0.2f, 1.0f), 0.5f, random.Range(0.2f, 1.0f))
                              : Vec3(random.Range(3.0f, 25.0f), 1.0f, 2.0f);  // long
      boxes.push_back({at - half, at + half});
      moved.push_back(random.Range(0.0f, 1.0f) < 0.7f ? 1 : 0);
    }
    boxes.push_back({{-1, -1, -1}, {21, 1, 41}});  // the boundary: meets everything
    // Marked as not moved, so it is expected to pair only with the boxes that did move.
    moved.push_back(0);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Marked as moved, so the flag cannot hide it: Overlaps alone decides whether it meets
    // anything.
    boxes.push_back({{nan, 0, 0}, {nan, 0, 0}});
    moved.push_back(1);

    BroadPhase grid;
    const auto& found = grid.Pairs(boxes, moved);
    // A set drops repeats, so it comes out smaller than the list if the grid gave a pair twice.
    Pairs unique(found.begin(), found.end());
    EXPECT_EQ(unique.size(), found.size()) << "a pair came out twice";
    EXPECT_EQ(unique, EveryPair(boxes, moved)) << "seed " << seed;
  }
}

// Boxes wider than the cell find their partners over the cells they reach, and match one
// another on grids of their own, one for each scale: sizes over three scales, a tall field
// and one boundary over it, all moving or only a few.
TEST(BroadPhaseTest, BoxesOfSeveralScalesFindWhatEveryPairFinds) {
  struct Case {
    const char* name;
    float fieldX, fieldZ;
    float moving;  // the share of boxes that moved
  };
  for (const Case& c : {Case{"square", 60, 60, 1.0f}, Case{"tall", 8, 200, 1.0f},
                        Case{"few moved", 60, 60, 0.1f}}) {
    SCOPED_TRACE(c.name);
    Random random(7);
    std::vector<Aabb> boxes;
    std::vector<uint8_t> moved;
    for (int i = 0; i < 900; ++i) {
      Vec3 at{random.Range(0.0f, c.fieldX), random.Range(-1.0f, 1.0f),
              random.Range(0.0f, c.fieldZ)};
      const float r = random.Range(0.0f, 1.0f);
      const float scale = r < 0.45f ? 0.5f : r < 0.85f ? 4.0f : 20.0f;
      Vec3 half{scale * random.Range(0.3f, 1.0f), 0.5f, scale * random.Range(0.3f, 1.0f)};
      boxes.push_back({at - half, at + half});
      moved.push_back(random.Range(0.0f, 1.0f) < c.moving ? 1 : 0);
    }
    boxes.push_back({{-1, -1, -1}, {c.fieldX + 1, 1, c.fieldZ + 1}});
    moved.push_back(0);

    BroadPhase grid;
    for (int step = 0; step < 2; ++step) {  // the kept buffers serve again
      const auto& found = grid.Pairs(boxes, moved);
      Pairs unique(found.begin(), found.end());
      EXPECT_EQ(unique.size(), found.size()) << "a pair came out twice";
      EXPECT_EQ(unique, EveryPair(boxes, moved));
    }
  }
}

// A few boxes are swept along x in the order the last step left them: over steps where they
// drift, some jump across the field (the order changes much), a box goes non-finite or
// endless and comes back, and the count changes, every step finds what every-pair testing
// finds.
TEST(BroadPhaseTest, AFewBoxesOverManyStepsFindWhatEveryPairFinds) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  for (const int count : {2, 5, 21, 64}) {
    SCOPED_TRACE(count);
    Random random(static_cast<uint64_t>(count));
    std::vector<Aabb> boxes;
    std::vector<uint8_t> moved;
    auto place = [&](Vec3 at) {
      const Vec3 half{random.Range(0.2f, 1.5f), 0.5f, random.Range(0.2f, 1.5f)};
      return Aabb{at - half, at + half};
    };
    auto somewhere = [&] {
      return Vec3{random.Range(0.0f, 12.0f), random.Range(-1.0f, 1.0f), random.Range(0.0f, 12.0f)};
    };
    for (int i = 0; i < count; ++i) {
      boxes.push_back(place(somewhere()));
      moved.push_back(1);
    }
    BroadPhase sweep;
    for (int step = 0; step < 40; ++step) {
      for (size_t i = 0; i < boxes.size(); ++i) {
        const float r = random.Range(0.0f, 1.0f);
        moved[i] = r < 0.8f ? 1 : 0;
        if (!moved[i]) continue;
        const Vec3 drift{random.Range(-0.3f, 0.3f), 0.0f, random.Range(-0.3f, 0.3f)};
        boxes[i] = r < 0.1f ? place(somewhere()) : boxes[i].Shifted(drift);
      }
      if (step == 10) boxes[0] = {{nan, 0, 0}, {nan, 0, 0}};
      if (step == 12) boxes[count - 1] = {{-inf, -1, -inf}, {inf, 1, inf}};  // meets all
      if (step == 15) boxes[0] = place(somewhere());
      if (step == 20) {
        boxes.push_back(place(somewhere()));
        moved.push_back(1);
      }
      if (step == 30) {
        boxes.erase(boxes.begin());
        moved.erase(moved.begin());
      }
      const auto& found = sweep.Pairs(boxes, moved);
      Pairs unique(found.begin(), found.end());
      EXPECT_EQ(unique.size(), found.size()) << "a pair came out twice, step " << step;
      EXPECT_EQ(unique, EveryPair(boxes, moved)) << "step " << step;
    }
  }
}

TEST(BroadPhaseTest, BoxesInOnePlaceAndTooFewBoxes) {
  BroadPhase grid;
  std::vector<Aabb> same(5, Aabb{{1, 1, 1}, {1, 1, 1}});
  std::vector<uint8_t> moved(5, 1);
  // Five boxes make 5 * 4 / 2 = 10 pairs. They are points in one place, so touching has to count
  // as overlapping, and all of them together have no extent.
  EXPECT_EQ(grid.Pairs(same, moved).size(), 10u);
  EXPECT_TRUE(grid.Pairs({same[0]}, {1}).empty());
  EXPECT_TRUE(grid.Pairs({}, {}).empty());
}

// Boxes each within the floats whose field together is wider than the largest float (a
// target flung to the far edge): the grid's step still ends, with the pairs every-pair testing
// finds.
TEST(BroadPhaseTest, AFieldWiderThanTheLargestFloat) {
  constexpr float kFar = 3.0e38f;
  BroadPhase grid;
  const std::vector<Aabb> boxes = {{{-kFar, 0, 0}, {0.25f, 1, 1}},
                                   {{0, 0, 0}, {1, 1, 1}},
                                   {{0.5f, 0, 0.5f}, {2, 1, 2}},
                                   {{1.5f, 0, 0}, {kFar, 1, 1}}};
  const std::vector<uint8_t> moved(boxes.size(), 1);
  const auto& found = grid.Pairs(boxes, moved);
  EXPECT_EQ(Pairs(found.begin(), found.end()), EveryPair(boxes, moved));
}

}  // namespace
}  // namespace engine::physics
