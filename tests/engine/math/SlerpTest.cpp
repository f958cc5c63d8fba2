#include <gtest/gtest.h>

#include "engine/math/Math.h"

namespace engine {
namespace {

void ExpectNear(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(SlerpTest, TurnsTheDirectionAndBlendsTheLength) {
  // A quarter circle from +x to +z, length 2 to 4: halfway is 45 degrees at length 3.
  Vec3 half = Slerp({2, 0, 0}, {0, 0, 4}, 0.5f);
  ExpectNear(half, Vec3(1, 0, 1) * (3 / std::sqrt(2.0f)));
  ExpectNear(Slerp({2, 0, 0}, {0, 0, 4}, 0), {2, 0, 0});
  ExpectNear(Slerp({2, 0, 0}, {0, 0, 4}, 1), {0, 0, 4});
  ExpectNear(Slerp({2, 0, 0}, {0, 0, 4}, 7), {0, 0, 4});  // clamped
}

TEST(SlerpTest, DegenerateCases) {
  // Toward or from zero: a straight blend.
  ExpectNear(Slerp({10, 0, 20}, {0, 0, 0}, 0.25f), {7.5f, 0, 15});
  ExpectNear(Slerp({0, 0, 0}, {4, 0, 0}, 0.5f), {2, 0, 0});
  // Same direction: only the length changes.
  ExpectNear(Slerp({1, 0, 0}, {3, 0, 0}, 0.5f), {2, 0, 0});
  // Opposite directions turn through a perpendicular, keeping the length.
  Vec3 mid = Slerp({0, 0, 2}, {0, 0, -2}, 0.5f);
  EXPECT_NEAR(glm::length(mid), 2, 1e-4f);
  EXPECT_NEAR(mid.z, 0, 1e-4f);
}

}  // namespace
}  // namespace engine
