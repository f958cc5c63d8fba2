// Drawing a path on the launcher with a scripted finger: what is recorded, what it costs, and
// how the path ends.
#include <gtest/gtest.h>

#include "game/flow/GameManager.h"
#include "tests/game/play/PlayFixture.h"

namespace game::testing {
namespace {

using engine::Vec3;

class PathDrawingTest : public PlayFixture {
 protected:
  void SetUp() override { StartLevel(0, /*empty=*/true); }
  const std::vector<Vec3>& Flown() { return *arrow().arrowPaths; }
  bool Drawing() { return static_cast<bool>(player().tmpArrowPath); }
};

TEST_F(PathDrawingTest, APressOnTheLauncherStartsARecorderAtThePressPoint) {
  Press(kLauncherPosition);
  Frames();
  ASSERT_TRUE(Drawing());
  ArrowPath& recorder = *player().tmpArrowPath;
  EXPECT_TRUE(recorder.isPathCreateAble);
  ExpectNear(recorder.lastPoint, {10.0f, 0.5f, 1.5f}, "press point");
  ExpectNear(recorder.transform().position(), recorder.lastPoint, "recorder at the press point");
  EXPECT_TRUE(recorder.points->empty());
  EXPECT_EQ(recorder.object().parent(), player().arrowPathParentObj.Get());
  EXPECT_TRUE(arrow().object().activeFlag());
  // The recorder's first frame is charged in the frame of the press.
  EXPECT_FLOAT_EQ(gm().timeAmount, 10.0f - kDt);
}

TEST_F(PathDrawingTest, APressOffTheLauncherOrWhileTouchIsOffStartsNothing) {
  Press(P(10, 20));
  Frames();
  EXPECT_FALSE(Drawing());
  Release(P(10, 20));
  Frames();

  gm().SetEnableTouch(false);
  Press(kLauncherPosition);
  Frames();
  EXPECT_FALSE(Drawing());
  // Touch comes back while that finger is still down: its release has no recorder to end.
  gm().SetEnableTouch(true);
  Release(P(10, 8));
  Frames();
  EXPECT_FALSE(Drawing());
  EXPECT_FALSE(arrow().corutine_ShootingArrow);
  EXPECT_TRUE(gm().isEnableTouch);
}

TEST_F(PathDrawingTest, ALevelLeftMidStrokeTakesItsPathAlongAndSpendsNothingOfTheNext) {
  Press(kLauncherPosition);
  Frames();
  Move(P(10, 3));
  Frames();
  ASSERT_TRUE(Drawing());
  game.gameManager->StopAndGoStageMenu();  // the back key's action, the finger still down
  Frames();
  EXPECT_FALSE(Drawing());
  StartLevel(0, /*empty=*/true);
  Move(P(10, 9));  // the same finger goes on moving, then lifts
  Frames(30);
  Release(P(10, 9));
  Frames();
  EXPECT_FLOAT_EQ(gm().timeAmount, 10.0f);
  EXPECT_TRUE(gm().isEnableTouch);
  EXPECT_FALSE(arrow().corutine_ShootingArrow);
}

TEST_F(PathDrawingTest, PointsAreRecordedOnThePlaneOnlyBeyondTheThreshold) {
  Press(kLauncherPosition);
  Frames();
  for (Vec3 p : {P(10.05f, 1.55f), P(10, 3), P(10.08f, 3), P(10, 3.2f), P(12, 4)}) {
    Move(p);
    Frames();
  }
  EXPECT_EQ(player().tmpArrowPath->points->size(), 3u);
  Release(P(12, 4));
  Frames();
  ASSERT_EQ(Flown().size(), 3u);
  // The press point is not in the list; each point lies over 0.1 from its predecessor.
  ExpectNear(Flown()[0], P(10, 3), "first", 1e-3f);
  ExpectNear(Flown()[1], P(10, 3.2f), "second", 1e-3f);
  ExpectNear(Flown()[2], P(12, 4), "third", 1e-3f);
  for (const Vec3& p : Flown()) EXPECT_EQ(p.y, 0.5f);
}

TEST_F(PathDrawingTest, TheReleaseShootsTurnsTouchOffAndRemovesTheRecorder) {
  Press(kLauncherPosition);
  Frames();
  Move(P(10, 6));
  Frames();
  engine::Handle<ArrowPath> recorder = player().tmpArrowPath;
  PathPoints list = recorder->GetPathPoints();
  Release(P(10, 6));
  Frames();
  // The arrow flies the recorder's own list.
  EXPECT_EQ(arrow().arrowPaths, list);
  EXPECT_FALSE(gm().isEnableTouch);
  EXPECT_FALSE(recorder);  // gone at the end of the frame of the release
  EXPECT_FALSE(InGameShown());
  EXPECT_TRUE(arrow().obj_arrow->activeFlag());
}

TEST_F(PathDrawingTest, PressAndReleaseWithoutMovingHandsAnEmptyList) {
  Press(kLauncherPosition);
  Frames();
  Move(P(10.05f, 1.5f));
  Frames();
  Release(P(10.05f, 1.5f));
  Frames();
  EXPECT_TRUE(Flown().empty());
  EXPECT_FALSE(gm().isEnableTouch);
}

TEST_F(PathDrawingTest, TheBudgetFallsEveryFrameWhileTheFingerRests) {
  Press(kLauncherPosition);
  Frames(30);
  EXPECT_NEAR(gm().timeAmount, 10.0f - 30 * kDt, 1e-4f);
  EXPECT_TRUE(player().tmpArrowPath->points->empty());
}

TEST_F(PathDrawingTest, EachPointCostsItsDistanceTimesTheMultiplier) {
  Press(kLauncherPosition);
  Frames();
  Move(P(10, 11.5f));  // 10 units from the press point
  Frames();
  EXPECT_NEAR(gm().timeAmount, 10.0f - 2 * kDt - 10.0f * 0.02f, 1e-4f);
}

TEST_F(PathDrawingTest, AFastStrokeRecordsOnePointAFrameChargedByTheFullDistance) {
  Press(kLauncherPosition);
  Frames();
  Move(P(10, 5));
  Move(P(10, 10));
  Move(P(16, 9.5f));  // all in one frame
  Frames();
  ASSERT_EQ(player().tmpArrowPath->points->size(), 1u);
  ExpectNear((*player().tmpArrowPath->points)[0], P(16, 9.5f), "the frame's last position", 1e-3f);
  EXPECT_NEAR(gm().timeAmount, 10.0f - 2 * kDt - 10.0f * 0.02f, 1e-4f);
}

TEST_F(PathDrawingTest, ABudgetSpentByTimeAloneEndsThePathAtTheNextRecordedPoint) {
  gm().timeAmount = 3 * kDt;
  Press(kLauncherPosition);
  Frames(6);
  EXPECT_EQ(gm().timeAmount, 0.0f);
  EXPECT_TRUE(Drawing());  // still drawing on an empty budget
  EXPECT_TRUE(gm().isEnableTouch);
  Move(P(10, 4));
  Frames();
  // That point belongs to the path, which ended without the release.
  ASSERT_EQ(Flown().size(), 1u);
  ExpectNear(Flown()[0], P(10, 4), "the last point", 1e-3f);
  EXPECT_FALSE(gm().isEnableTouch);
  EXPECT_FALSE(Drawing());
  EXPECT_FALSE(InGameShown());
  // The release that follows is ignored.
  Release(P(10, 4));
  Frames();
  EXPECT_EQ(arrow().arrowPaths->size(), 1u);
}

TEST_F(PathDrawingTest, ALongStepTakesTheBudgetToZeroAndThePathEndsAtTheFollowingPoint) {
  gm().timeAmount = 0.1f;
  Press(kLauncherPosition);
  Frames();
  Move(P(10, 21.5f));  // 20 units: 0.4 of budget, more than is left
  Frames();
  EXPECT_EQ(gm().timeAmount, 0.0f);  // clamped, never negative
  EXPECT_TRUE(Drawing());            // not at once
  Move(P(12, 21.5f));
  Frames();
  EXPECT_FALSE(Drawing());
  ASSERT_EQ(Flown().size(), 2u);
  ExpectNear(Flown()[1], P(12, 21.5f), "ended here", 1e-3f);
}

// A second finger, or a press after a lost release: the stroke under way goes on, and no
// other recorder is left behind to spend the budget of later attempts.
TEST_F(PathDrawingTest, ASecondPressWhileDrawingKeepsTheOneRecorder) {
  const size_t recorders = scene.FindComponents<ArrowPath>(true).size();  // the template's
  Press(kLauncherPosition);
  Frames();
  ASSERT_TRUE(Drawing());
  ArrowPath* first = player().tmpArrowPath.Get();
  Press(kLauncherPosition);
  Frames();
  EXPECT_EQ(player().tmpArrowPath.Get(), first);
  Move(P(10, 8));
  Frames();
  Release(P(10, 8));
  Frames();
  EXPECT_FALSE(Drawing());
  EXPECT_EQ(scene.FindComponents<ArrowPath>(true).size(), recorders);
  FramesUntilResult();
  gm().RestartLevel();
  Frames(60);
  EXPECT_EQ(gm().timeAmount, gm().startTimeAmount);
}

TEST_F(PathDrawingTest, ASecondPressAfterTheShotDoesNothing) {
  Stroke({P(10, 5), P(10, 7)});
  ASSERT_TRUE(arrow().corutine_ShootingArrow || arrow().corutine_FinalShootArrow);
  Vec3 before = arrow().transform().position();
  float budget = gm().timeAmount;
  Press(kLauncherPosition);
  Frames();
  EXPECT_FALSE(Drawing());
  Move(P(14, 9));
  Frames();
  Release(P(14, 9));
  Frames();
  EXPECT_FALSE(Drawing());
  EXPECT_EQ(gm().timeAmount, budget);
  EXPECT_GT(arrow().transform().position().z, before.z);  // still flying its one path
}

}  // namespace
}  // namespace game::testing
