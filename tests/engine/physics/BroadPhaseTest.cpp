// The grid finds exactly the overlapping pairs a test of every pair finds, each once, for
// boxes of every size: tiny, typical, spanning the field, and one gone non-finite.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <utility>

#include "engine/math/Random.h"
#include "engine/physics/BroadPhase.h"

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

}  // namespace
}  // namespace engine::physics
