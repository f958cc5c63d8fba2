#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <random>

#include "engine/physics/internal/Shape.h"

namespace engine::physics {
namespace {

// A quarter turn about y with exact entries: the same case seen through it has a turned outer
// box, which takes the separating-axis test (the upright boxes' one) instead of the inside
// shortcut.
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

// A root's shape is made from its placement rather than from its matrix: the same shape,
// turned, tilted, stretched and mirrored, and the level axes of a box turned about the
// vertical keep their exact zeros (the upright test needs them).
TEST(ShapeTest, ShapesFromAPlacementMatchThoseFromItsMatrix) {
  struct Case {
    const char* name;
    Vec3 position, euler, scale;
  };
  const Vec3 centre(0.25f, -0.5f, 1.0f), size(1.0f, 2.0f, 0.5f);
  for (const Case& c : {Case{"still", {1, 2, 3}, {0, 0, 0}, {1, 1, 1}},
                        Case{"turned about the vertical", {-4, 0, 7}, {0, 37, 0}, {1, 1, 1}},
                        Case{"tilted", {0, 1, 0}, {20, 130, -65}, {1, 1, 1}},
                        Case{"stretched", {3, 0, -2}, {0, -80, 0}, {14, 1, 0.5f}},
                        Case{"mirrored", {0, 0, 5}, {10, 45, 0}, {-2, 1, -0.5f}}}) {
    SCOPED_TRACE(c.name);
    const Quat rotation = EulerDegrees(c.euler);
    const Mat4 m =
        glm::scale(glm::translate(Mat4(1.0f), c.position) * glm::mat4_cast(rotation), c.scale);
    const WorldShape placed = WorldShape::Box(c.position, rotation, c.scale, centre, size);
    const WorldShape fromMatrix = WorldShape::Box(m, centre, size);
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(placed.centre[k], fromMatrix.centre[k], 1e-5f);
      EXPECT_NEAR(placed.half[k], fromMatrix.half[k], 1e-5f);
      for (int j = 0; j < 3; ++j) EXPECT_NEAR(placed.axis[k][j], fromMatrix.axis[k][j], 1e-6f);
    }
    if (c.euler.x == 0 && c.euler.z == 0) {
      EXPECT_EQ(placed.axis[0].y, 0.0f);
      EXPECT_EQ(placed.axis[2].y, 0.0f);
      EXPECT_EQ(placed.axis[1], fromMatrix.axis[1]);
    }
    const WorldShape ball = WorldShape::Sphere(c.position, rotation, c.scale, centre, 0.5f);
    const WorldShape ballFromMatrix = WorldShape::Sphere(m, centre, 0.5f);
    EXPECT_NEAR(glm::length(ball.centre - ballFromMatrix.centre), 0.0f, 1e-5f);
    EXPECT_NEAR(ball.radius, ballFromMatrix.radius, 1e-5f);
  }
}

// A box turned by `yaw` radians about the vertical, standing on its axis `up` (its other two
// axes level), written with exact zeros as a turn about the vertical alone gives them.
Mat4 Upright(Vec3 position, float yaw, int up) {
  const float c = std::cos(yaw), s = std::sin(yaw);
  Mat4 m(1.0f);
  m[up] = Vec4(0, 1, 0, 0);
  m[(up + 1) % 3] = Vec4(c, 0, -s, 0);
  m[(up + 2) % 3] = Vec4(s, 0, c, 0);
  m[3] = Vec4(position, 1.0f);
  return m;
}

// Boxes turned only about the vertical take a shorter exact test; on random pairs, near and
// far, still and fast, it finds what the fifteen axes find. Where the two differ on a hit, the
// pair only grazes: grown or shrunk by a ten-thousandth the fifteen axes settle it either way.
TEST(ShapeTest, UprightBoxesSweepAsOnEveryAxis) {
  std::mt19937 random(23);
  auto uniform = [&](float lo, float hi) {
    return std::uniform_real_distribution<float>(lo, hi)(random);
  };
  auto box = [&](Vec3 at, Vec3 size, float yaw, int up) {
    return WorldShape::Box(Upright(at, yaw, up), Vec3(0.0f), size);
  };
  int hits = 0, misses = 0;
  for (int i = 0; i < 20000; ++i) {
    SCOPED_TRACE(i);
    const Vec3 sizeA(uniform(0.1f, 3), uniform(0.1f, 3), uniform(0.1f, 3));
    const Vec3 sizeB(uniform(0.1f, 3), uniform(0.1f, 3), uniform(0.1f, 3));
    const Vec3 atA(uniform(-5, 5), uniform(-1, 1), uniform(-5, 5));
    const Vec3 atB = atA + Vec3(uniform(-3, 3), uniform(-2, 2), uniform(-3, 3));
    const float yawA = uniform(-4, 4), yawB = uniform(-4, 4);
    const int upA = static_cast<int>(random() % 3), upB = static_cast<int>(random() % 3);
    // Still, slow, or fast enough to cross the other in one step.
    const float reach = std::array<float, 3>{0.0f, 0.5f, 8.0f}[random() % 3];
    const Vec3 before = (atB - atA) + Vec3(uniform(-reach, reach), uniform(-reach, reach) * 0.3f,
                                           uniform(-reach, reach));
    const WorldShape a = box(atA, sizeA, yawA, upA), b = box(atB, sizeB, yawB, upB);
    const Interval got = SweepOverlap(a, b, before);
    const Interval all = SweepBoxesOnEveryAxis(a, b, before);
    if (got.hit != all.hit) {
      const float grow = 1e-4f;
      const Interval grown = SweepBoxesOnEveryAxis(box(atA, sizeA + grow, yawA, upA),
                                                   box(atB, sizeB + grow, yawB, upB), before);
      const Interval shrunk = SweepBoxesOnEveryAxis(box(atA, sizeA - grow, yawA, upA),
                                                    box(atB, sizeB - grow, yawB, upB), before);
      EXPECT_TRUE(grown.hit && !shrunk.hit);
      continue;
    }
    (got.hit ? hits : misses)++;
    if (!got.hit) continue;
    EXPECT_NEAR(got.enter, all.enter, 1e-4f);
    EXPECT_NEAR(got.exit, all.exit, 1e-4f);
  }
  // Both kinds, plenty of each.
  EXPECT_GT(hits, 4000);
  EXPECT_GT(misses, 4000);
}

}  // namespace
}  // namespace engine::physics
