/*
 * Checks the math helpers against hand-worked values: rounding, the order of Euler angles, facing
 * rotations and blending, followed by the random generator. Rotations are mostly judged by where
 * they send the axes or by a comparison that ignores sign, since two opposite quaternions mean the
 * same turn.
 */
#include <gtest/gtest.h>

#include "engine/math/Math.h"
#include "engine/math/Random.h"

namespace engine {
namespace {

// Ties go to the even neighbour, so 1.5 and 2.5 both give 2; the values 2.49 and 2.51 show that
// only exact halves get this treatment.
TEST(MathTest, RoundHalfToEven) {
  struct Case {
    float in;
    int out;
  };
  for (Case c : {Case{0.5f, 0},
                 {1.5f, 2},
                 {2.5f, 2},
                 {3.5f, 4},
                 {-0.5f, 0},
                 {-1.5f, -2},
                 {-2.5f, -2},
                 {2.49f, 2},
                 {2.51f, 3},
                 {7.0f, 7}}) {
    EXPECT_EQ(RoundHalfToEven(c.in), c.out) << c.in;
  }
}

void ExpectSameRotation(Quat a, Quat b) { EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5f); }

TEST(MathTest, EulerAppliesZThenXThenY) {
  Vec3 e(30, 45, 60);
  // In a quaternion product the rightmost factor acts first, so this reads as z, then x, then y.
  Quat expected = AngleAxis(45, {0, 1, 0}) * AngleAxis(30, {1, 0, 0}) * AngleAxis(60, {0, 0, 1});
  ExpectSameRotation(EulerDegrees(e), expected);
  Vec3 back = ToEulerDegrees(EulerDegrees(e));
  EXPECT_NEAR(back.x, 30, 1e-3);
  EXPECT_NEAR(back.y, 45, 1e-3);
  EXPECT_NEAR(back.z, 60, 1e-3);
}

TEST(MathTest, LookRotationPointsForwardAndKeepsUp) {
  Quat q = FacingRotation({1, 0, 0});
  Vec3 f = q * Vec3(0, 0, 1);
  Vec3 u = q * Vec3(0, 1, 0);
  EXPECT_NEAR(f.x, 1, 1e-5);
  EXPECT_NEAR(u.y, 1, 1e-5);
  // Straight down with screen up along +z, as the field camera looks.
  Quat down = FacingRotation({0, -1, 0}, {0, 0, 1});
  Vec3 up = down * Vec3(0, 1, 0);
  EXPECT_NEAR(up.z, 1, 1e-5);
  // The right-hand axis is checked too, as a mirrored result could still have the correct up.
  EXPECT_NEAR((down * Vec3(1, 0, 0)).x, 1, 1e-5);
  // Looking along up itself still gives a valid rotation.
  Quat vertical = FacingRotation({0, 1, 0});
  EXPECT_NEAR(glm::length(vertical), 1, 1e-5);
  EXPECT_NEAR((vertical * Vec3(0, 0, 1)).y, 1, 1e-5);
}

TEST(MathTest, NlerpTakesTheShortArcAndStaysUnit) {
  Quat a = AngleAxis(0, {0, 1, 0});
  // Blending without flipping the sign would go the long way round and end at -135 degrees instead
  // of 45.
  Quat b = -AngleAxis(90, {0, 1, 0});  // same rotation, other sign
  Quat mid = Nlerp(a, b, 0.5f);
  ExpectSameRotation(mid, AngleAxis(45, {0, 1, 0}));
  EXPECT_NEAR(glm::length(mid), 1, 1e-6);
}

TEST(RandomTest, SameSeedSameSequenceAndRangeIncludesBothEnds) {
  Random a(42), b(42);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(a.Next(), b.Next());
  Random r(7);
  for (int i = 0; i < 10000; ++i) {
    // The float form may return either bound, whereas the integer form leaves out the upper one:
    // `Range(0, 3)` gives 0, 1 or 2.
    float v = r.Range(-2.0f, 3.0f);
    ASSERT_GE(v, -2.0f);
    ASSERT_LE(v, 3.0f);
    int k = r.Range(0, 3);
    ASSERT_GE(k, 0);
    ASSERT_LT(k, 3);
  }
  // An empty integer range returns its lower bound.
  EXPECT_EQ(r.Range(5, 5), 5);
}

}  // namespace
}  // namespace engine
