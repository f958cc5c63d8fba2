/*
 * Checks the in-game screen and the result screen: the caption, the time bar, the tutorial hand,
 * which buttons a result offers and where they lead. The tests write data.gameLevel and
 * data.levelData, call the controller or the play state, and read the widgets back. Presses go
 * through the pointer, and a screen change waits for the fade to reach black. In the stored states
 * 0 is locked, 1 open and 2 cleared.
 */
#include <gtest/gtest.h>

#include "engine/ui/Slider.h"
#include "game/ui/HandAnimator.h"
#include "game/ui/StarBurst.h"
#include "tests/game/ui/ScreensFixture.h"

namespace game::testing {
namespace {

class InGameAndResultTest : public ScreensTest {
 protected:
  void SetUp() override { Frame(); }
  bool Active(const engine::Component* c) { return c->object().activeFlag(); }
  StarBurst& Star() { return *ui.clear->FindChild("img_star/vfx_star")->Find<StarBurst>(); }
};

TEST_F(InGameAndResultTest, TheCaptionIsLevelAndTheNumberFromOne) {
  // Levels are stored from 0 and shown from 1, so the stored 87 is the last one and reads level
  // 88.
  for (auto [level, caption] : {std::pair{0, "level 1"}, {9, "level 10"}, {87, "level 88"}}) {
    data.gameLevel = level;
    ui.ShowInGame();
    EXPECT_EQ(ui.txt_level->text(), caption);
    EXPECT_EQ(ui.currentMenuState, eMenuState::inGame);
    EXPECT_EQ(ShownScreens(), std::vector<std::string>{"InGameCanvas"});
  }
}

TEST_F(InGameAndResultTest, TheTimeBarAndItsWholePercentage) {
  struct Case {
    float percent;
    const char* text;
  };
  // The text rounds to the nearest whole percent with halves going up: 0.125 is 12.5 and reads
  // 13%, 0.004 is 0.4 and reads 0%. The slider keeps the unrounded value.
  for (Case c : {Case{1.0f, "100%"},
                 {0.456f, "46%"},
                 {0.0f, "0%"},
                 {0.125f, "13%"},
                 {0.004f, "0%"},
                 {0.995f, "100%"}}) {
    ui.ChangeTimeAmount(c.percent);
    EXPECT_FLOAT_EQ(ui.slider_timeAmount->value(), c.percent) << c.text;
    EXPECT_EQ(ui.txt_timeAmount->text(), c.text);
  }
  // The game flow drives it: a level start fills it, drawing spends it.
  ui.ChangeTimeAmount(0.3f);
  game.play->StartGame();
  EXPECT_EQ(ui.txt_timeAmount->text(), "100%");
  // Taking 2.5 from a full bar leaves 75%, so the full amount is 10 and AddTimeAmount works in
  // those units, not in fractions.
  game.play->AddTimeAmount(-2.5f);
  EXPECT_EQ(ui.txt_timeAmount->text(), "75%");
  EXPECT_FLOAT_EQ(ui.slider_timeAmount->value(), 0.75f);
}

TEST_F(InGameAndResultTest, HidingTheInGameScreenKeepsTheInGameState) {
  ui.ShowInGame();
  ui.HideInGame();
  EXPECT_TRUE(ShownScreens().empty());
  // The state must outlast the canvas: the back key goes by it to leave a level whose screen is
  // already hidden.
  EXPECT_EQ(ui.currentMenuState, eMenuState::inGame);
}

TEST_F(InGameAndResultTest, TheTutorialHandShowsAndRestartsItsHint) {
  auto* hand = ui.img_hand->object().Find<HandAnimator>();
  ui.PlayTutorial(true);
  EXPECT_TRUE(Active(ui.img_hand.Get()));
  Run(0.5f);
  EXPECT_GT(hand->normalizedTime(), 0.0f);
  engine::Vec2 during = ui.img_hand->uiRect()->offset();
  // Called again with no false in between and no frame run after it, so both the clock and the
  // hand's position must jump back within the call.
  ui.PlayTutorial(true);
  EXPECT_EQ(hand->normalizedTime(), 0.0f);
  EXPECT_NE(ui.img_hand->uiRect()->offset(), during);
  ui.PlayTutorial(false);
  EXPECT_FALSE(Active(ui.img_hand.Get()));
}

TEST_F(InGameAndResultTest, TheResultShowsTheRightNextButton) {
  struct Case {
    const char* what;
    int level;
    bool isClear;
    int nextState;  // of level + 1
    bool next, ads;
  };
  const Case cases[] = {
      {"clear, next locked", 5, true, 0, true, false},
      {"clear, next cleared", 5, true, 2, true, false},
      {"fail, next locked", 5, false, 0, false, true},
      {"fail, next open", 5, false, 1, true, false},
      {"fail, next cleared", 5, false, 2, true, false},
      {"the first level failed", 0, false, 0, false, true},
      {"the last level cleared", 87, true, -1, false, false},
      {"the last level failed", 87, false, -1, false, false},
  };
  for (const Case& c : cases) {
    // Clears the other levels too, so no state set by an earlier case leaks into this one.
    SetStates({{c.level, 1}});
    if (c.nextState >= 0) data.levelData[static_cast<size_t>(c.level + 1)] = c.nextState;
    data.gameLevel = c.level;
    ui.ShowResult(c.isClear);
    EXPECT_EQ(ui.currentMenuState, eMenuState::result) << c.what;
    EXPECT_EQ(ShownScreens(), std::vector<std::string>{"ResultCanvas"}) << c.what;
    // A clear offers the next level even while it is stored as locked; after a failure a locked
    // next level is offered for a video instead. After level 87 neither button shows.
    EXPECT_EQ(Active(ui.btn_nextLevel.Get()), c.next) << c.what;
    EXPECT_EQ(Active(ui.btn_nextLevelAds.Get()), c.ads) << c.what;
    EXPECT_TRUE(Active(ui.btn_goMain.Get())) << c.what;
    EXPECT_TRUE(Active(ui.btn_restart.Get())) << c.what;
    EXPECT_EQ(ui.clear->activeFlag(), c.isClear) << c.what;
    EXPECT_EQ(ui.fail->activeFlag(), !c.isClear) << c.what;
    EXPECT_EQ(Star().isPlaying(), c.isClear) << c.what;
  }
}

TEST_F(InGameAndResultTest, AClearReadsTheStatesBeforeTheyAreRecorded) {
  SetStates({{4, 1}});
  data.gameLevel = 4;
  // Level 5 is still 0 when the screen picks its buttons, so the next button shows because of the
  // clear itself.
  game.play->EndGame(true);
  EXPECT_TRUE(Active(ui.btn_nextLevel.Get()));
  EXPECT_FALSE(Active(ui.btn_nextLevelAds.Get()));
  EXPECT_EQ(static_cast<int>(data.levelData[5]), 1);  // opened after the screen was shown
}

TEST_F(InGameAndResultTest, TheVideoButtonLocksWithoutSoundAndACompletedVideoFadesOn) {
  SetStates({{10, 1}});
  data.gameLevel = 10;
  ui.ShowResult(false);
  Frame();
  Click("ResultCanvas/btn_nextLevelAds");
  EXPECT_TRUE(ui.isLockClick);
  EXPECT_EQ(ClickSounds(), 0);
  Run(0.6f);
  EXPECT_EQ(ui.currentMenuState, eMenuState::result);  // the first video is still loading
  EXPECT_FALSE(ui.img_fade->object().activeFlag());

  // What a completed video does; it starts its fade even while the lock holds.
  ui.LockClick();
  // Opens level 11 and moves on to it, while level 10 stays at 1: the video skips the level
  // without counting it as cleared.
  ui.GoNextStageAds();
  Run(1.0f);
  EXPECT_EQ(static_cast<int>(data.gameLevel), 11);
  EXPECT_EQ(static_cast<int>(data.levelData[11]), 1);
  EXPECT_EQ(static_cast<int>(data.levelData[10]), 1);
  EXPECT_EQ(ui.currentMenuState, eMenuState::inGame);
  EXPECT_EQ(ui.txt_level->text(), "level 12");
  EXPECT_EQ(ClickSounds(), 0);
}

TEST_F(InGameAndResultTest, TheResultButtonsLeadOnThroughTheFade) {
  struct Case {
    const char* button;
    eMenuState to;
    int level;  // afterwards
  };
  for (Case c : {Case{"ResultCanvas/btn_nextLevel", eMenuState::inGame, 6},
                 {"ResultCanvas/btn_restart", eMenuState::inGame, 5},
                 {"ResultCanvas/btn_goMain", eMenuState::startMenu, 5}}) {
    // Level 6 is open, which is what puts btn_nextLevel on the screen after a failure.
    SetStates({{5, 1}, {6, 1}});
    data.gameLevel = 5;
    ui.ShowResult(false);
    Frame();
    Click(c.button);
    EXPECT_EQ(ui.currentMenuState, eMenuState::result) << c.button;
    Run(1.0f);
    EXPECT_EQ(ui.currentMenuState, c.to) << c.button;
    EXPECT_EQ(static_cast<int>(data.gameLevel), c.level) << c.button;
  }
  EXPECT_EQ(ClickSounds(), 3);
}

}  // namespace
}  // namespace game::testing
