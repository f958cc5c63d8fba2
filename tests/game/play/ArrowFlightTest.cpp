// The arrow's flight: one recorded point a frame with the steering rule, then the final shot
// at 1.5 units a frame, and the ends by leaving the field.
#include <gtest/gtest.h>

#include "tests/game/play/PlayFixture.h"

namespace game::testing {
namespace {

using engine::Quat;
using engine::Vec3;

const Vec3 kRest{10.0f, 0.5f, 4.5f};  // 3 units in front of the launcher

class ArrowFlightTest : public PlayFixture {
 protected:
  void SetUp() override { StartLevel(0, /*empty=*/true); }
  Vec3 At() { return arrow().transform().position(); }
  Quat Heading() { return arrow().transform().rotation(); }
  // Draws the points and lifts the finger: the frame after this call is the shooting frame.
  void DrawThenRelease(const std::vector<Vec3>& points) {
    Press(kLauncherPosition);
    Frames();
    for (const Vec3& p : points) {
      Move(p);
      Frames();
    }
    Release(points.empty() ? kLauncherPosition : points.back());
  }
};

TEST_F(ArrowFlightTest, ReadyAtRestBeforeTheShot) {
  EXPECT_TRUE(arrow().object().activeFlag());
  EXPECT_TRUE(arrow().isArrowMoving);
  ExpectNear(At(), kRest, "rest");
  ExpectRotation(Heading(), engine::kIdentityRotation, "rest heading");
  EXPECT_EQ(arrow().object().tag, "Player");
}

TEST_F(ArrowFlightTest, AnEmptyPathFliesStraightAheadFromTheShootingFrame) {
  DrawThenRelease({});
  Frames();  // shooting frame: turned to world forward, first step made
  ExpectNear(At(), kRest + Vec3(0, 0, 1.5f), "shooting frame");
  ExpectRotation(Heading(), engine::kIdentityRotation, "faces world forward");
  Frames();
  ExpectNear(At(), kRest + Vec3(0, 0, 3.0f), "next frame");
  Frames(4);
  ExpectNear(At(), kRest + Vec3(0, 0, 9.0f), "1.5 a frame");
}

TEST_F(ArrowFlightTest, AOnePointPathIsAtItsPointThenShootsForward) {
  DrawThenRelease({P(13, 10)});
  Frames();
  ExpectNear(At(), P(13, 10), "shooting frame", 1e-3f);
  Frames();
  ExpectNear(At(), P(13, 11.5f), "next frame", 1e-3f);
  ExpectRotation(Heading(), engine::kIdentityRotation, "world forward");
}

TEST_F(ArrowFlightTest, ATwoPointPathTakesNoSteeringAndShootsAlongItsSegment) {
  DrawThenRelease({P(10, 6), P(13, 10)});
  Frames();
  ExpectNear(At(), P(10, 6), "shooting frame", 1e-3f);
  ExpectRotation(Heading(), engine::kIdentityRotation, "no steering at point 0 of 2");
  Frames();
  ExpectNear(At(), P(13, 10), "second point", 1e-3f);
  ExpectRotation(Heading(), engine::kIdentityRotation, "no steering at point 1 of 2");
  Frames();
  // Direction (3, 0, 4): 1.5 units along it.
  ExpectNear(At(), P(13.9f, 11.2f), "final shot", 1e-3f);
  ExpectRotation(Heading(), engine::FacingRotation({3, 0, 4}), "faces the last segment");
}

TEST_F(ArrowFlightTest, ALongStepSnapsTheHeadingAShortOneTurnsAFifth) {
  // Steps: 0->1 is 2 units (snap), 1->2 is 0.3 (a fifth of the turn); 2 and 3 never steer.
  DrawThenRelease({P(10, 6), P(12, 6), P(12, 6.3f), P(12, 9)});
  Frames();
  ExpectNear(At(), P(10, 6), "point 0", 1e-3f);
  ExpectRotation(Heading(), engine::FacingRotation({1, 0, 0}), "snapped onto point 1");
  Frames();
  ExpectNear(At(), P(12, 6), "point 1", 1e-3f);
  Quat turned = engine::Nlerp(engine::FacingRotation({1, 0, 0}), engine::kIdentityRotation, 0.2f);
  ExpectRotation(Heading(), turned, "a fifth of the way toward point 2");
  Frames();
  ExpectRotation(Heading(), turned, "point 2 keeps it");
  Frames();
  ExpectNear(At(), P(12, 9), "point 3", 1e-3f);
  ExpectRotation(Heading(), turned, "point 3 keeps it");
}

TEST_F(ArrowFlightTest, LeavingTheEmptyFieldClearsTheLevelAndTheArrowStaysWhereItCrossed) {
  DrawThenRelease({P(10, 8)});
  int frames = FramesUntilResult();
  ASSERT_GT(frames, 0);
  EXPECT_EQ(Result(), true);
  EXPECT_EQ(int(game.dataManager->levelData[0]), 2);
  EXPECT_FALSE(arrow().isArrowMoving);
  Vec3 out = At();
  EXPECT_GT(out.z, 40.0f);  // past the top edge
  EXPECT_LT(out.z, 40.0f + 0.6f + 1.5f + 1e-3f);
  Frames(10);
  ExpectNear(At(), out, "stays");
}

TEST_F(ArrowFlightTest, APathDrawnBeyondTheEdgeEndsTheLevelWhileStillOnThePath) {
  DrawThenRelease({P(10, 36), P(10, 42), P(10, 46), P(14, 46)});
  Frames();                            // shooting frame, at (10, 36)
  Frames();                            // at (10, 42), outside
  ASSERT_EQ(FramesUntilResult(1), 1);  // the crossing is seen in the next trigger step
  ExpectNear(At(), P(10, 42), "where it crossed", 1e-3f);
  Frames(5);
  ExpectNear(At(), P(10, 42), "no further step", 1e-3f);
}

TEST_F(ArrowFlightTest, ARestartMidFlightPutsTheArrowBackWithoutSweepingTheField) {
  DrawThenRelease({P(10, 20)});
  Frames(3);
  arrow().StopArrowCorutine();
  gm().RestartLevel();
  ExpectNear(At(), kRest, "back at rest");
  EXPECT_TRUE(arrow().arrowPaths->empty());
  Frames(3);
  ExpectNear(At(), kRest, "stays at rest");
  EXPECT_FALSE(Result());
}

}  // namespace
}  // namespace game::testing
