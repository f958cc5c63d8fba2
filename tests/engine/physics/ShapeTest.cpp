#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/physics/Shape.h"

namespace engine::physics {
namespace {

// A quarter turn about y with exact entries: the same case seen through it has a turned outer
// box, which takes the full separating-axis test instead of the inside shortcut.
const Mat4 kQuarterTurn(Vec4(0, 0, -1, 0), Vec4(0, 1, 0, 0), Vec4(1, 0, 0, 0), Vec4(0, 0, 0, 1));

Mat4 Placed(Vec3 position, float yawDegrees) {
  return glm::rotate(glm::translate(Mat4(1.0f), position), yawDegrees * kDeg2Rad, Vec3(0, 1, 0));
}

struct SweepCase {
  const char* name;
  Vec3 from, to;  // the inner box's centre at the last step and now
  float yaw;
  bool hit;
  float enter, exit;
};

class BoxInBoxTest : public ::testing::TestWithParam<SweepCase> {};

TEST_P(BoxInBoxTest, TheWorldAlignedBoundaryAgreesWithATurnedOne) {
  const SweepCase& c = GetParam();
  // Like the field's boundary and a target: the target stands out of it above and below.
  const Vec3 outerCentre(10, 0, 20), outerSize(24, 2, 44), innerSize(1.5f, 3.0f, 1.5f);
  for (bool turned : {false, true}) {
    SCOPED_TRACE(turned ? "turned" : "world-aligned");
    const Mat4 frame = turned ? kQuarterTurn : Mat4(1.0f);
    WorldShape outer = WorldShape::Box(frame * Placed(outerCentre, 0.0f), Vec3(0.0f), outerSize);
    WorldShape inner = WorldShape::Box(frame * Placed(c.to, c.yaw), Vec3(0.0f), innerSize);
    Vec3 before = Vec3(frame * Vec4(c.from - outerCentre, 0.0f));
    Interval got = SweepOverlap(outer, inner, before);
    ASSERT_EQ(got.hit, c.hit);
    if (!c.hit) continue;
    EXPECT_NEAR(got.enter, c.enter, 1e-4f);
    EXPECT_NEAR(got.exit, c.exit, 1e-4f);
    // Either way round.
    Interval swapped = SweepOverlap(inner, outer, -before);
    EXPECT_EQ(swapped.hit, got.hit);
    EXPECT_NEAR(swapped.enter, got.enter, 1e-4f);
    EXPECT_NEAR(swapped.exit, got.exit, 1e-4f);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Sweeps, BoxInBoxTest,
    ::testing::Values(
        SweepCase{"DeepInsideAndTurning", {9, 0, 18}, {9.2f, 0, 18.4f}, 37.0f, true, 0.0f, 1.0f},
        SweepCase{"StandingStill", {3, 0, 5}, {3, 0, 5}, 0.0f, true, 0.0f, 1.0f},
        SweepCase{"FlushWithTheWall", {21.25f, 0, 20}, {21.25f, 0, 20}, 0.0f, true, 0.0f, 1.0f},
        SweepCase{"CentreOnTheWall", {22, 0, 20}, {22, 0, 20}, 20.0f, true, 0.0f, 1.0f},
        SweepCase{
            "TouchingTheWallFromOutside", {22.75f, 0, 20}, {22.75f, 0, 20}, 0.0f, true, 0.0f, 1.0f},
        // Out through the wall at x = 22: the far side leaves at 22.75, halfway.
        SweepCase{"LeavingThroughTheWall", {21, 0, 20}, {24.5f, 0, 20}, 0.0f, true, 0.0f, 0.5f},
        SweepCase{"ComingInFromOutside", {26.75f, 0, 20}, {18.75f, 0, 20}, 0.0f, true, 0.5f, 1.0f},
        SweepCase{"OutsideAllAlong", {30, 0, 20}, {28, 0, 20}, 0.0f, false, 0.0f, 0.0f}),
    [](const ::testing::TestParamInfo<SweepCase>& test) { return std::string(test.param.name); });

// Two unit cubes side by side, the first at the origin: pressed closer than the balls inside
// them, touching beyond those balls, and pulled apart (contact until 1 apart, at 1/12).
TEST(ShapeTest, CubesSideBySideSweepTheSameWithinAndBeyondTheirBalls) {
  struct Case {
    const char* name;
    float yawA, yawB, from, to;  // the second cube's x at the last step and now
    float exit;
  };
  for (const Case& c : {Case{"pressed together", 45.0f, 10.0f, 0.9f, 0.95f, 1.0f},
                        Case{"touching beyond the balls", 45.0f, 0.0f, 1.05f, 1.1f, 1.0f},
                        Case{"pulled apart", 0.0f, 0.0f, 0.9f, 2.1f, 1.0f / 12.0f}}) {
    SCOPED_TRACE(c.name);
    WorldShape a = WorldShape::Box(Placed(Vec3(0.0f), c.yawA), Vec3(0.0f), Vec3(1.0f));
    WorldShape b = WorldShape::Box(Placed({c.to, 0, 0}, c.yawB), Vec3(0.0f), Vec3(1.0f));
    for (bool swapped : {false, true}) {
      Interval got =
          swapped ? SweepOverlap(b, a, {-c.from, 0, 0}) : SweepOverlap(a, b, {c.from, 0, 0});
      ASSERT_TRUE(got.hit);
      EXPECT_FLOAT_EQ(got.enter, 0.0f);
      EXPECT_NEAR(got.exit, c.exit, 1e-5f);
    }
  }
}

}  // namespace
}  // namespace engine::physics
