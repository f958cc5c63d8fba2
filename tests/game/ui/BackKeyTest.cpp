#include <gtest/gtest.h>

#include "tests/game/ui/ScreensFixture.h"

namespace game::testing {
namespace {

class BackKeyTest : public ScreensTest {
 protected:
  void SetUp() override { Frame(); }
  bool quit() { return scene.application().quitRequested(); }
  // The back key in the next frame, then long enough for any fade to end.
  void BackAndSettle() {
    Back();
    Frame();
    Run(0.6f);
  }
};

TEST_F(BackKeyTest, OnTheStartMenuItQuitsAtTheFirstPress) {
  Back();
  Frame();
  EXPECT_TRUE(quit());
  EXPECT_EQ(ClickSounds(), 0);
  EXPECT_FALSE(ui.img_fade->object().activeFlag());
}

TEST_F(BackKeyTest, QuittingIgnoresTheClickLock) {
  Click("StartMenuCanvas/btn_level");  // holds the lock; the menu stays until full black
  Run(0.1f);
  ASSERT_TRUE(ui.isLockClick);
  ASSERT_EQ(ui.currentMenuState, eMenuState::startMenu);
  Back();
  Frame();
  EXPECT_TRUE(quit());
  EXPECT_EQ(ClickSounds(), 1);  // the button's click only
}

TEST_F(BackKeyTest, EachOtherStateStepsBackThroughTheFadeWithTheClick) {
  struct Case {
    const char* what;
    std::function<void()> enter;
    eMenuState to;
  };
  PlayState& gm = *game.play;
  const Case cases[] = {
      {"in game", [&] { gm.StartGame(); }, eMenuState::stage},
      {"in game, the screen hidden while the arrow flies",
       [&] {
         gm.StartGame();
         ui.HideInGame();
       },
       eMenuState::stage},
      {"result", [&] { ui.ShowResult(false); }, eMenuState::startMenu},
      {"stage select", [&] { ui.ShowStage(); }, eMenuState::startMenu},
  };
  int clicks = 0;
  for (const Case& c : cases) {
    c.enter();
    Frame();
    Back();
    Frame();
    EXPECT_TRUE(ui.isLockClick) << c.what;
    EXPECT_EQ(ClickSounds(), ++clicks) << c.what;
    EXPECT_NE(ui.currentMenuState, c.to) << c.what;  // not before the screen is black
    Run(0.6f);
    EXPECT_EQ(ui.currentMenuState, c.to) << c.what;
    EXPECT_FALSE(quit()) << c.what;
  }
  // Leaving a level removed it: no touch, no arrow.
  EXPECT_FALSE(gm.isEnableTouch);
}

TEST_F(BackKeyTest, OnTheResultScreenItIsIgnoredWithinTheLockOfAnAcceptedPress) {
  SetStates({{3, 1}});
  data.gameLevel = 3;
  ui.ShowResult(false);
  Frame();
  Click("ResultCanvas/btn_restart");
  Run(0.1f);
  BackAndSettle();
  EXPECT_EQ(ui.currentMenuState, eMenuState::inGame);  // the restart, not the menu
  EXPECT_EQ(ClickSounds(), 1);
}

TEST_F(BackKeyTest, NothingHappensWithoutTheKey) {
  ui.ShowStage();
  Run(1.0f);
  EXPECT_EQ(ui.currentMenuState, eMenuState::stage);
  EXPECT_FALSE(ui.isLockClick);
}

}  // namespace
}  // namespace game::testing
