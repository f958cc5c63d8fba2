/*
 * Checks how motions carry an object's position over time: loop modes, delay, easing, completion,
 * and what ends a motion early. Each test starts motions through the fixture's tweens, advances
 * the clock with Run and compares the position with values worked out by hand. Run calls add up,
 * so an expected value depends on the time spent in all the calls before it. Linear easing is set
 * where positions inside a pass are checked against plain fractions of the way.
 */
#include <gtest/gtest.h>

#include <string>

#include "TweenTestSupport.h"

namespace engine {
namespace {

using MoveTest = TweenFixture;

TEST_F(MoveTest, SwingIsAtTheFarPointAfterOnePassAndBackAfterTwo) {
  const Vec3 a{3, 0, 9}, b{17, 0, 27};
  mover->transform.SetPosition(a);
  // A pass lasts 2 s, so the checks fall at 1 s (halfway), 2 s (b), 4 s (a again) and 6 s (b).
  tweens.Move(*mover, b, 2.0f).SetPasses(kEndless, LoopType::Yoyo).SetEasing(Ease::Linear);
  Run(1.0f);
  ExpectNear(At(), (a + b) * 0.5f);
  Run(1.0f);
  ExpectNear(At(), b);
  Run(2.0f);
  ExpectNear(At(), a);
  Run(2.0f);
  ExpectNear(At(), b);  // and on it goes
  EXPECT_EQ(tweens.RunningCount(), 1);
}

struct LoopCase {
  const char* name;
  bool path;  // a two-waypoint straight path instead of a move
  LoopType type;
  // The samples are a whole pass apart, each a quarter into its pass. In the second pass Restart
  // gives 2.5 again, Yoyo runs back from 10 to 7.5, and Incremental adds the 10 already covered to
  // reach 12.5.
  float x[3];  // at 0.25 s, 1.25 s and 2.25 s of a 1 s pass from x = 0 to x = 10
};

class LoopModeTest : public TweenFixture, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(LoopModeTest, PassesFollowTheLoopMode) {
  const LoopCase& c = GetParam();
  // The waypoints split the way unevenly, 4 and then 6. Reaching 2.5 after a quarter of the pass
  // shows speed that is even along the length; equal time for each leg would give 2.
  Tween t = c.path ? tweens.MovePath(*mover, {{4, 0, 0}, {10, 0, 0}}, 1.0f, PathType::Linear)
                   : tweens.Move(*mover, {10, 0, 0}, 1.0f);
  t.SetEasing(Ease::Linear).SetPasses(kEndless, c.type);
  Run(0.25f);
  EXPECT_NEAR(At().x, c.x[0], 1e-3);
  Run(1.0f);
  EXPECT_NEAR(At().x, c.x[1], 1e-3);
  Run(1.0f);
  EXPECT_NEAR(At().x, c.x[2], 1e-3);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, LoopModeTest,
    ::testing::Values(
        LoopCase{"MoveRestart", false, LoopType::Restart, {2.5f, 2.5f, 2.5f}},
        LoopCase{"MoveYoyo", false, LoopType::Yoyo, {2.5f, 7.5f, 2.5f}},
        LoopCase{"MoveIncremental", false, LoopType::Incremental, {2.5f, 12.5f, 22.5f}},
        LoopCase{"PathRestart", true, LoopType::Restart, {2.5f, 2.5f, 2.5f}},
        LoopCase{"PathYoyo", true, LoopType::Yoyo, {2.5f, 7.5f, 2.5f}},
        LoopCase{"PathIncremental", true, LoopType::Incremental, {2.5f, 12.5f, 22.5f}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(MoveTest, CountedLoopsEndOnTheirLastPassAndReportOnce) {
  int completions = 0;
  Tween t = tweens.Move(*mover, {10, 0, 0}, 1.0f).SetPasses(3, LoopType::Yoyo).WhenDone([&] {
    ++completions;
  });
  // 2.5 s is inside the third pass; the next second goes past the end at 3 s.
  Run(2.5f);
  EXPECT_TRUE(t.isActive());
  Run(1.0f);
  EXPECT_FALSE(t.isActive());
  EXPECT_EQ(completions, 1);
  ExpectNear(At(), {10, 0, 0});  // three passes: there, back, there
  Run(1.0f);
  ExpectNear(At(), {10, 0, 0});
  EXPECT_EQ(completions, 1);
}

TEST_F(MoveTest, DelayAppliesOnceBeforeTheFirstPass) {
  Tween t = tweens.Move(*mover, {10, 0, 0}, 1.0f).SetPasses(kEndless, LoopType::Yoyo);
  // Motion starts at 0.5 s, so x is 5 at 1 s, 10 at 1.5 s and 5 at 2 s on the way back. A delay
  // repeated at each pass would still hold it at 10 then.
  t.SetEasing(Ease::Linear).SetDelay(0.5f);  // changed after the motion was made
  EXPECT_FLOAT_EQ(t.delay(), 0.5f);
  Run(0.5f);
  EXPECT_NEAR(At().x, 0.0f, 1e-3);
  Run(0.5f);
  EXPECT_NEAR(At().x, 5.0f, 1e-3);
  Run(0.5f);
  EXPECT_NEAR(At().x, 10.0f, 1e-3);
  Run(0.5f);  // no pause at the turn
  EXPECT_NEAR(At().x, 5.0f, 1e-3);
  Run(1.0f);  // nor before the third pass
  EXPECT_NEAR(At().x, 5.0f, 1e-3);
  t.SetDelay(3.0f);  // too late: the motion has begun
  Run(0.5f);
  EXPECT_NEAR(At().x, 10.0f, 1e-3);
}

TEST_F(MoveTest, EaseChangedAfterCreationShapesThePass) {
  Tween t = tweens.Move(*mover, {10, 0, 0}, 1.0f);
  EXPECT_EQ(t.ease(), kDefaultEase);
  t.SetEasing(Ease::InOutCubic);
  Run(0.25f);
  // The first half of InOutCubic is 4t³: at t = 0.25 that is 0.0625, so x is 0.625 where Linear
  // would give 2.5.
  EXPECT_NEAR(At().x, 10.0f * 4.0f * 0.25f * 0.25f * 0.25f, 1e-3);
  Run(0.25f);
  EXPECT_NEAR(At().x, 5.0f, 1e-3);
}

TEST_F(MoveTest, MotionEndsWhenItsObjectIsDestroyed) {
  Tween t = tweens.Move(*mover, {10, 0, 0}, 1.0f).SetPasses(kEndless, LoopType::Yoyo);
  Run(0.1f);
  // From here mover must not be used; only the handle t is, and it outlives the motion it names.
  scene.Destroy(mover);
  Run(0.1f);
  EXPECT_FALSE(t.isActive());
  EXPECT_EQ(tweens.RunningCount(), 0);
  t.SetEasing(Ease::Linear).SetPasses(2);  // harmless on an ended motion
}

TEST_F(MoveTest, KillStopsEveryMotionOfAnObject) {
  Tween a = tweens.Move(*mover, {10, 0, 0}, 1.0f);
  Tween b = tweens.MovePath(*mover, {{0, 0, 4}}, 1.0f);
  SceneObject* other = scene.CreateObject("other");
  Tween c = tweens.Move(*other, {1, 0, 0}, 1.0f);
  // Kill counts what it stopped, the move and the path alike. No time has run yet, so the object
  // stays at the origin.
  EXPECT_EQ(tweens.Kill(*mover), 2);
  Run(0.5f);
  EXPECT_FALSE(a.isActive());
  EXPECT_FALSE(b.isActive());
  EXPECT_TRUE(c.isActive());
  ExpectNear(At(), {0, 0, 0});
}

TEST_F(MoveTest, MovesTheWorldPositionOfAChild) {
  SceneObject* parent = scene.CreateObject("parent");
  parent->transform.SetPosition({5, 0, 5});
  parent->transform.SetLocalScale(Vec3(2.0f));
  mover->Reparent(parent, false);
  // The target is in world space: under this parent it is local (-2, 0.5, -2). Taken as a local
  // position, {1, 1, 1} would end at world (7, 2, 7).
  tweens.Move(*mover, {1, 1, 1}, 0.5f);
  Run(0.5f);
  ExpectNear(At(), {1, 1, 1});
}

}  // namespace
}  // namespace engine
