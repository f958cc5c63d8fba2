// The hint: a failed level's result offers it, the retry shows the stored stroke as a line for
// that one attempt, and a cleared level does not offer it.
#include <gtest/gtest.h>

#include "engine/render/Trail.h"
#include "engine/ui/Button.h"
#include "game/ui/HintGuide.h"
#include "tests/game/play/PlayFixture.h"

namespace game::testing {
namespace {

class HintGuideTest : public PlayFixture {
 protected:
  HintGuide& hint() { return *HintGuide::Find(); }
  int LinePoints() { return hint().object().Find<engine::Trail>()->positionCount(); }
  bool HintOffered() { return ui().btn_hint && ui().btn_hint->object().activeFlag(); }
};

TEST_F(HintGuideTest, AFailedLevelOffersItAndTheRetryShowsTheStrokeForOneAttempt) {
  StartLevel(0);
  Frames();
  // Up the left side, past level 0's one target in the middle: failed.
  std::vector<engine::Vec3> miss;
  for (float z = 5.5f; z < 39.6f; z += 1.0f) miss.push_back(P(3.0f, z));
  Stroke(miss);
  ASSERT_GT(FramesUntilResult(), 0);
  ASSERT_EQ(Result(), std::optional<bool>(false));
  ASSERT_TRUE(HintOffered());
  EXPECT_FALSE(hint().shown());

  ui().btn_hint->onClick.Invoke();
  for (int i = 0; i < 120 && !hint().shown(); ++i) Frames();
  ASSERT_TRUE(hint().shown());
  EXPECT_EQ(ui().currentMenuState, eMenuState::inGame);
  EXPECT_GT(LinePoints(), 10);

  // The attempt ends; the line goes with it.
  Stroke(miss);
  ASSERT_GT(FramesUntilResult(), 0);
  Frames();
  EXPECT_FALSE(hint().shown());
  EXPECT_EQ(LinePoints(), 0);
}

TEST_F(HintGuideTest, AClearedLevelDoesNotOfferIt) {
  StartLevel(0);
  Frames();
  std::vector<engine::Vec3> through;
  for (float z = 5.5f; z < 39.6f; z += 1.0f) through.push_back(P(10.0f, z));
  Stroke(through);
  ASSERT_GT(FramesUntilResult(), 0);
  ASSERT_EQ(Result(), std::optional<bool>(true));
  EXPECT_FALSE(HintOffered());
}

TEST(HintStroke, ReadsOnlyWholeMoves) {
  auto points = HintGuide::ParseStroke(
      "# level 3\nstart 3\nframes 4\npress launcher\nmove 1.5 2\nmove x 3\nmove 4\n"
      "move 1 2 3\nmove +1 2\nmove inf 0\n  move 3 4 # kept\r\nmove 7 8.25\nrelease\n");
  ASSERT_EQ(points.size(), 3u);
  EXPECT_EQ(points[0], engine::Vec3(1.5f, 0.5f, 2.0f));
  EXPECT_EQ(points[1], engine::Vec3(3.0f, 0.5f, 4.0f));
  EXPECT_EQ(points[2], engine::Vec3(7.0f, 0.5f, 8.25f));
  EXPECT_TRUE(HintGuide::ParseStroke("").empty());
}

}  // namespace
}  // namespace game::testing
