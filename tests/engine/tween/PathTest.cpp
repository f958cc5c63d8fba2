#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "TweenTestSupport.h"
#include "engine/tween/Path.h"

namespace engine {
namespace {

bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

float DistanceToSamples(const Path& p, Vec3 point) {
  float best = 1e9f;
  for (int i = 0; i <= 2000; ++i)
    best = std::min(best, glm::length(p.Evaluate(i / 2000.0f) - point));
  return best;
}

TEST(PathTest, StraightSegmentsAreMeasuredByLength) {
  Path p({0, 0, 0}, {{2, 0, 0}, {2, 0, 6}}, PathType::Linear);
  EXPECT_FLOAT_EQ(p.length(), 8.0f);
  ExpectNear(p.Evaluate(0.25f), {2, 0, 0});  // the short segment takes a quarter of the time
  ExpectNear(p.Evaluate(0.625f), {2, 0, 3});
  ExpectNear(p.Evaluate(1.0f), {2, 0, 6});
}

TEST(PathTest, CurveGoesThroughEveryWaypointInFull3D) {
  std::vector<Vec3> w{{3, 1, 0}, {3, 4, 5}, {-2, 0, 8}};
  Path p({0, 0, 0}, w, PathType::CatmullRom);
  ExpectNear(p.Evaluate(0.0f), {0, 0, 0});
  for (Vec3 point : w) EXPECT_LT(DistanceToSamples(p, point), 0.02f);
  ExpectNear(p.Evaluate(1.0f), w.back());
}

TEST(PathTest, BezierTakesTwoControlPointsAndAnEndPerSegment) {
  // One segment from the start to (10, 0, 0), pulled up towards z = 10 by its two controls.
  Path p({0, 0, 0}, {{0, 0, 10}, {10, 0, 10}, {10, 0, 0}}, PathType::CubicBezier, 40);
  EXPECT_EQ(p.segmentCount(), 1);
  ExpectNear(p.Evaluate(0.5f), {5, 0, 7.5f}, 2e-3f);  // symmetric: half the length is u = 0.5
  ExpectNear(p.Evaluate(1.0f), {10, 0, 0});
  // A trailing pair is a quadratic segment, a trailing point a straight one.
  Path q({0, 0, 0}, {{0, 0, 10}, {10, 0, 10}, {10, 0, 0}, {20, 0, 0}}, PathType::CubicBezier);
  EXPECT_EQ(q.segmentCount(), 2);
  ExpectNear(q.Evaluate(1.0f), {20, 0, 0});
}

TEST(PathTest, ZeroLengthSegmentsGiveFinitePointsForEveryShape) {
  const Vec3 a{8, 0, 12};
  // First waypoint on the start, last one repeated: a closed loop like the looping levels use.
  std::vector<Vec3> w{a, {4, 0, 20}, {12, 0, 26}, {14, 0, 14}, a, a};
  for (PathType type : {PathType::Linear, PathType::CatmullRom, PathType::CubicBezier}) {
    Path p(a, w, type);
    EXPECT_GT(p.length(), 0.0f);
    for (int i = 0; i <= 100; ++i) EXPECT_TRUE(Finite(p.Evaluate(i / 100.0f)));
    ExpectNear(p.Evaluate(1.0f), a);
  }
  // Nothing but the start: stays put.
  Path still(a, {a, a}, PathType::CatmullRom);
  EXPECT_EQ(still.length(), 0.0f);
  ExpectNear(still.Evaluate(0.5f), a);
}

using PathMotionTest = TweenFixture;

TEST_F(PathMotionTest, LinearEaseCoversEqualArcLengthInEqualTime) {
  // Segments of about 2, 6 and 8 units on a curve.
  tweens.MovePath(*mover, {{2, 0, 0}, {2, 0, 6}, {10, 0, 7}}, 2.0f, PathType::CatmullRom, 10)
      .SetEasing(Ease::Linear);
  std::vector<float> steps;
  Vec3 last = At();
  for (int i = 0; i < 120; ++i) {
    scene.RunFrame(kDt);
    steps.push_back(glm::length(At() - last));
    last = At();
  }
  float mean = 0.0f;
  for (float s : steps) mean += s;
  mean /= steps.size();
  for (size_t i = 0; i < steps.size(); ++i) {
    EXPECT_NEAR(steps[i], mean, 0.01f * mean) << "frame " << i;
  }
  ExpectNear(At(), {10, 0, 7});
}

TEST_F(PathMotionTest, KeepsItsOwnCopyOfTheWaypoints) {
  std::vector<Vec3> points{{5, 0, 0}, {5, 0, 5}};
  tweens.MovePath(*mover, points, 1.0f, PathType::Linear);
  points[1] = {100, 0, 100};  // the caller refills its list for the next target
  Run(1.0f);
  ExpectNear(At(), {5, 0, 5});
}

TEST_F(PathMotionTest, ClosedLoopWithZeroLengthEndsRestartsWithoutNaN) {
  const Vec3 a{8, 0, 12};
  mover->transform.SetPosition(a);
  tweens.MovePath(*mover, {a, {4, 0, 20}, {12, 0, 26}, {14, 0, 14}, a, a}, 5.0f)
      .SetPasses(kEndless, LoopType::Restart)
      .SetEasing(Ease::Linear);
  for (int i = 0; i < 60 * 12; ++i) {
    scene.RunFrame(kDt);
    ASSERT_TRUE(Finite(At())) << "frame " << i;
  }
  Run(3.0f);  // 15 s: the end of the third pass, back at the start
  ExpectNear(At(), a, 0.05f);
}

}  // namespace
}  // namespace engine
