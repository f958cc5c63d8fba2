// What reduce motion keeps still of the feel, and what it keeps: the result card still fades
// in but does not grow, the coach mark's frame stands still, the title stops blinking.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "game/settings/PlayerSettings.h"
#include "game/ui/CoachMarks.h"
#include "tests/game/ui/ScreensFixture.h"

namespace game::testing {
namespace {

class FeelTest : public ScreensTest {
 protected:
  void SetUp() override { Frame(); }
};

TEST_F(FeelTest, TheResultCardFadesInAndGrowsUnlessMotionIsReduced) {
  for (bool reduced : {false, true}) {
    SCOPED_TRACE(reduced ? "reduce motion" : "full motion");
    settings::SetReduceMotion(scene, reduced);
    data.gameLevel = 3;
    ui.ShowResult(false);
    engine::SceneObject& card = Find("ResultCanvas/fail");
    auto* caption = Find("ResultCanvas/fail/txt_fail").Find<engine::Text>();
    EXPECT_FLOAT_EQ(caption->tint().a, 0.0f);
    EXPECT_FLOAT_EQ(card.transform.localScale().x, reduced ? 1.0f : 0.85f);
    Run(0.1f);
    EXPECT_GT(caption->tint().a, 0.3f);
    EXPECT_LT(caption->tint().a, 1.0f);
    float midway = card.transform.localScale().x;
    EXPECT_TRUE(reduced ? midway == 1.0f : midway > 0.85f && midway < 1.0f) << midway;
    Run(0.2f);
    EXPECT_FLOAT_EQ(caption->tint().a, 1.0f);
    EXPECT_FLOAT_EQ(card.transform.localScale().x, 1.0f);
    // The buttons never wait for it.
    EXPECT_TRUE(Find("ResultCanvas/btn_restart").activeFlag());
  }
}

TEST_F(FeelTest, TheCoachMarksFramePulsesUnlessMotionIsReduced) {
  for (bool reduced : {false, true}) {
    SCOPED_TRACE(reduced ? "reduce motion" : "full motion");
    settings::SetReduceMotion(scene, reduced);
    data.gameLevel = 14;  // the first bombs
    game.play->StartGame();
    std::set<float> sizes;
    for (int i = 0; i < 40; ++i) {
      Frame();
      auto* frame = Find("InGameCanvas/coach/img_coachGlow").Find<engine::UiRect>();
      sizes.insert(frame->extraSize().x);
    }
    CoachMarks* coach = CoachMarks::Find(scene);
    ASSERT_TRUE(coach && coach->shown());
    EXPECT_EQ(Lessons()[*coach->shown()].key, std::string("bombs"));
    if (reduced) {
      EXPECT_EQ(sizes.size(), 1u);
    } else {
      EXPECT_GT(sizes.size(), 10u);
    }
    game.play->StopGame();
    ui.ShowStage();
    Frame();
  }
}

TEST_F(FeelTest, ReduceMotionKeepsTheTitleStill) {
  for (bool reduced : {false, true}) {
    SCOPED_TRACE(reduced ? "reduce motion" : "full motion");
    settings::SetReduceMotion(scene, reduced);
    Run(0.6f);  // the blink's longest wait: the switch has taken hold
    float faintest = 1.0f;
    for (int i = 0; i < 180; ++i) {
      Frame();
      faintest = std::min(faintest, ui.txt_neo->color().a);
    }
    EXPECT_FLOAT_EQ(faintest, reduced ? 1.0f : 0.3f);
  }
}

}  // namespace
}  // namespace game::testing
