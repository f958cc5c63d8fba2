// The whole game scene with the desktop advertising stand-in: a failed level whose successor is
// locked is skipped by watching the video, pressed and closed through the pointer.
#include <gtest/gtest.h>

#include "engine/platform/DesktopAds.h"
#include "engine/platform/DesktopVideoOverlay.h"
#include "engine/ui/Button.h"
#include "game/services/AdsManager.h"
#include "tests/game/ui/ScreensFixture.h"

namespace game::testing {
namespace {

class SkipByVideoTest : public ScreensTest {
 protected:
  void SetUp() override {
    auto made = std::make_shared<engine::DesktopAdsSdk>(
        scene, engine::DesktopAdsSettings{1.0f, 2.0f, {"level skip", 1.0}});
    sdk = made.get();
    scene.System<engine::AdsPlatform>().SetSdk(made);
    Frame();
    SetStates({{10, 1}});
    data.gameLevel = 10;
    game.play->EndGame(false);
    Frame();
  }
  engine::DesktopVideoOverlay* Overlay() { return sdk->video().overlay(); }
  void PressClose() {
    auto* rt = Overlay()->closeButton()->object().Find<engine::UiRect>();
    auto c = rt->GetCanvasCorners();
    engine::Vec2 at = rt->rootCanvas()->CanvasToScreen((c[0] + c[2]) * 0.5f);
    scene.System<engine::Input>().QueuePointerDown(at);
    scene.System<engine::Input>().QueuePointerUp(at);
    Frame();
  }
  engine::DesktopAdsSdk* sdk;
};

TEST_F(SkipByVideoTest, AVideoWatchedToItsEndOpensAndStartsTheNextLevel) {
  ASSERT_TRUE(ui.btn_nextLevelAds->object().activeFlag());
  Click("ResultCanvas/btn_nextLevelAds");
  EXPECT_EQ(Overlay(), nullptr);  // still loading: the press asked for it again, nothing more
  Run(1.0f);
  Click("ResultCanvas/btn_nextLevelAds");
  ASSERT_NE(Overlay(), nullptr);
  EXPECT_EQ(ClickSounds(), 0);
  Run(2.1f);
  EXPECT_TRUE(Overlay()->ended());
  EXPECT_EQ(ui.currentMenuState, eMenuState::result);  // waits for the player to close it
  PressClose();
  Run(0.6f);
  EXPECT_EQ(Overlay(), nullptr);
  EXPECT_EQ(ui.currentMenuState, eMenuState::inGame);
  EXPECT_EQ(static_cast<int>(data.gameLevel), 11);
  EXPECT_EQ(static_cast<int>(data.levelData[11]), 1);
  EXPECT_EQ(static_cast<int>(data.levelData[10]), 1);  // skipped, not cleared
  EXPECT_EQ(sdk->video().state(), engine::DesktopRewardedVideo::State::Loading);  // the next
}

TEST_F(SkipByVideoTest, AVideoClosedEarlyLeavesThePlayerOnTheResultScreen) {
  Run(1.0f);
  Click("ResultCanvas/btn_nextLevelAds");
  ASSERT_NE(Overlay(), nullptr);
  Run(1.0f);
  PressClose();
  Run(1.0f);
  EXPECT_EQ(ui.currentMenuState, eMenuState::result);
  EXPECT_EQ(static_cast<int>(data.gameLevel), 10);
  EXPECT_EQ(static_cast<int>(data.levelData[11]), 0);
  EXPECT_FALSE(AdsManager::Instance()->doneRewards);
}

}  // namespace
}  // namespace game::testing
