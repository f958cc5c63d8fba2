/*
 * Runs the desktop rewarded video in a scene, from Initialize and LoadAd through Show to the close
 * button or the back key. Loading takes half a second and the countdown one second, counted in
 * frames of 1/60 s. The fixture's handlers note the frame in which a reward or a close is
 * delivered, which lets the tests check that each comes one frame after its cause. The last test
 * checks the form of the identifiers.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/platform/DesktopAds.h"
#include "engine/platform/DesktopVideoOverlay.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/UiRect.h"

namespace engine {
namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr const char* kApp = "ads-app-0000000000000000";
constexpr const char* kUnit = "ads-app-0000000000000000/0000000001";

// Reads the back key after the video had its chance at it, as the screens do.
struct BackKeyProbe : Cloneable<BackKeyProbe> {
  int seen = 0;
  void OnFrame() override {
    if (scene().System<Input>().GetKeyDown(Key::Back)) ++seen;
  }
};

class DesktopAdsTest : public ::testing::Test {
 protected:
  DesktopAdsTest() {
    auto made =
        std::make_shared<DesktopAdsSdk>(scene, DesktopAdsSettings{0.5f, 1.0f, {"coins", 5}});
    // A plain pointer that owns nothing: the sdk lives on through the shared pointer given to the
    // scene's AdsPlatform.
    sdk = made.get();
    scene.System<AdsPlatform>().SetSdk(made);
    video = sdk->rewardBasedVideo();
    video->OnAdRewarded([this](RewardedVideo& sender, const AdReward& r) {
      EXPECT_EQ(&sender, video.get());
      rewards.push_back({r.Type, scene.time().frameCount});
      amount = r.Amount;
    });
    video->OnAdClosed(
        [this](RewardedVideo&, const AdEventArgs&) { closes.push_back(scene.time().frameCount); });
  }

  void Frames(float seconds) {
    // The margin keeps rounding in the sum from adding a frame: 0.5 seconds is 30 frames, not 31.
    for (float t = 0.0f; t < seconds - 1e-4f; t += kDt) scene.RunFrame(kDt);
  }
  // A failed ASSERT returns from this helper only; the calling test goes on.
  void LoadAndShow() {
    sdk->Initialize(kApp);
    video->LoadAd(AdRequest::Builder().Build(), kUnit);
    Frames(0.5f);
    ASSERT_TRUE(video->IsLoaded());
    video->Show();
    ASSERT_NE(Overlay(), nullptr);
  }
  DesktopVideoOverlay* Overlay() { return sdk->video().overlay(); }
  // Needs a video on screen, as it uses the overlay unchecked. Corners 0 and 2 are opposite, so
  // half their sum is the middle of the button. It runs the frame that handles the press, but the
  // close event is delivered one frame later.
  void PressClose() {
    auto* rt = Overlay()->closeButton()->object().Find<UiRect>();
    auto c = rt->GetCanvasCorners();
    Vec2 at = rt->rootCanvas()->CanvasToScreen((c[0] + c[2]) * 0.5f);
    scene.System<Input>().QueuePointerDown(at);
    scene.System<Input>().QueuePointerUp(at);
    scene.RunFrame(kDt);
  }

  Scene scene;
  DesktopAdsSdk* sdk;
  std::shared_ptr<RewardedVideo> video;
  std::vector<std::pair<std::string, long>> rewards;  // type, frame delivered
  double amount = 0.0;
  std::vector<long> closes;  // frames delivered
};

TEST_F(DesktopAdsTest, ALoadTakesItsTimeAndAVideoShowsOnlyOnceLoadedAndOnlyOnce) {
  LogCapture log;
  sdk->Initialize(kApp);
  video->LoadAd(AdRequest::Builder().Build(), kUnit);
  video->Show();
  EXPECT_EQ(Overlay(), nullptr);
  EXPECT_TRUE(log.Contains("no rewarded video is loaded"));
  // 27 of the 30 frames a load takes; the next three complete it.
  Frames(0.45f);
  EXPECT_FALSE(video->IsLoaded());
  video->LoadAd(AdRequest::Builder().Build(), kUnit);  // one at a time: ignored
  Frames(0.05f);
  EXPECT_TRUE(video->IsLoaded());
  // The second request neither counted as a load nor started the wait again.
  EXPECT_EQ(sdk->video().loadsStarted(), 1);

  video->Show();
  ASSERT_NE(Overlay(), nullptr);
  EXPECT_EQ(Overlay()->object().name(), DesktopVideoOverlay::kObjectName);
  EXPECT_EQ(scene.FindRoot(DesktopVideoOverlay::kObjectName), &Overlay()->object());
  EXPECT_FALSE(video->IsLoaded());  // on screen, used up
  scene.RunFrame(kDt);
  PressClose();
  Frames(0.1f);
  EXPECT_EQ(scene.FindRoot(DesktopVideoOverlay::kObjectName), nullptr);
  EXPECT_EQ(sdk->video().state(), DesktopRewardedVideo::State::Empty);
  // A closed video is not kept for another showing: without a new load, Show opens nothing.
  video->Show();
  EXPECT_EQ(Overlay(), nullptr);
}

TEST_F(DesktopAdsTest, TheRewardComesWhenTheCountdownEndsAndEachEventTheFrameAfter) {
  LoadAndShow();
  long shownAt = scene.time().frameCount;
  long endedAt = 0;
  while (!Overlay()->ended()) {
    EXPECT_TRUE(rewards.empty());
    scene.RunFrame(kDt);
    endedAt = scene.time().frameCount;
  }
  // One second is 60 frames; the margin of a frame and a half allows for rounding in the
  // countdown.
  EXPECT_NEAR((endedAt - shownAt) * kDt, 1.0f, 1.5f * kDt);
  EXPECT_TRUE(rewards.empty());  // reported, not yet delivered
  scene.RunFrame(kDt);
  ASSERT_EQ(rewards.size(), 1u);
  EXPECT_EQ(rewards[0], std::make_pair(std::string("coins"), endedAt + 1));
  EXPECT_EQ(amount, 5.0);
  // Another second brings neither a second reward nor a close by itself.
  Frames(1.0f);  // the end card waits for the player
  EXPECT_EQ(rewards.size(), 1u);
  EXPECT_TRUE(closes.empty());

  PressClose();
  long closedAt = scene.time().frameCount;
  EXPECT_TRUE(closes.empty());
  scene.RunFrame(kDt);
  EXPECT_EQ(closes, std::vector<long>{closedAt + 1});
  EXPECT_EQ(rewards.size(), 1u);
}

TEST_F(DesktopAdsTest, ClosingEarlyEarnsNothing) {
  LoadAndShow();
  Frames(0.4f);
  PressClose();
  // Runs well past the end of the one-second countdown, so a reward still on its way would have
  // come out.
  Frames(2.0f);
  EXPECT_EQ(closes.size(), 1u);
  EXPECT_TRUE(rewards.empty());
}

TEST_F(DesktopAdsTest, TheVideoTakesThePointerAndTheBackKeyFromWhatLiesBeneath) {
  Canvas* game = CreateCanvas(scene, "game", nullptr, 50);
  Button* under = CreateButton(scene, "under", &game->object(), "");
  // Fills the canvas, so a click in the middle is sure to land on the button unless something
  // above takes it.
  under->object().Find<UiRect>()->Stretch();
  int clicks = 0;
  under->onClick.Connect([&] { ++clicks; });
  auto* probe = scene.CreateObject("probe")->Add<BackKeyProbe>();
  LoadAndShow();

  Vec2 middle = game->CanvasToScreen({0.0f, 0.0f});
  scene.System<Input>().QueuePointerDown(middle);
  scene.System<Input>().QueuePointerUp(middle);
  scene.System<Input>().QueueKeyDown(Key::Back);
  scene.RunFrame(kDt);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(probe->seen, 0);
  EXPECT_NE(Overlay(), nullptr);  // the back key does not cut a video short

  // Past the countdown, the back key is allowed to close the video. The probe still sees nothing,
  // as the video uses up that key press too.
  Frames(1.1f);
  scene.System<Input>().QueueKeyDown(Key::Back);
  scene.RunFrame(kDt);  // once paid, it closes the video
  scene.RunFrame(kDt);
  EXPECT_EQ(probe->seen, 0);
  EXPECT_EQ(rewards.size(), 1u);
  EXPECT_EQ(closes.size(), 1u);
  EXPECT_EQ(Overlay(), nullptr);

  // The same input with the video gone now reaches both the button and the probe, which shows that
  // the video was what kept the counts at zero.
  scene.System<Input>().QueuePointerDown(middle);
  scene.System<Input>().QueuePointerUp(middle);
  scene.System<Input>().QueueKeyDown(Key::Back);
  scene.RunFrame(kDt);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(probe->seen, 1);
}

TEST_F(DesktopAdsTest, TheVideoPlaysInRealTimeWhileTheGameIsPaused) {
  LoadAndShow();
  scene.time().speed = 0.0f;
  Frames(1.1f);
  EXPECT_TRUE(Overlay()->ended());
  EXPECT_EQ(rewards.size(), 1u);
}

TEST_F(DesktopAdsTest, IdentifiersOfTheWrongFormOrApplicationLoadNothingAndSaySo) {
  struct Case {
    const char* app;
    const char* unit;
    const char* message;
  };
  // In turn: another prefix, letters that are not hexadecimal digits, a unit number of two digits
  // instead of ten, no unit number, and a well-formed unit under a different application.
  const Case cases[] = {
      {"ca-app-1234", kUnit, "\"ca-app-1234\" is not an application identifier"},
      {"ads-app-00000000000000zz", kUnit, "is not an application identifier"},
      {kApp, "ads-app-0000000000000000/12", "is not an ad unit identifier"},
      {kApp, "ads-app-0000000000000000", "is not an ad unit identifier"},
      {kApp, "ads-app-00000000000000ab/0000000001", "does not belong to the application"},
  };
  for (const Case& c : cases) {
    // A new scene and sdk for each case, so the count of loads starts at zero and no earlier
    // Initialize has an effect.
    Scene fresh;
    DesktopAdsSdk desktop(fresh, DesktopAdsSettings{0.1f, 1.0f, {}});
    LogCapture log;
    // Keeps the expected errors out of the test output, while the capture still receives them.
    log::SetStderrEnabled(false);
    desktop.Initialize(c.app);
    desktop.rewardBasedVideo()->LoadAd(AdRequest::Builder().Build(), c.unit);
    log::SetStderrEnabled(true);
    EXPECT_TRUE(log.Contains(c.message)) << c.app << " " << c.unit;
    EXPECT_EQ(desktop.video().loadsStarted(), 0) << c.app << " " << c.unit;
  }
  EXPECT_TRUE(IsAdApplicationId("ads-app-0123456789abcdef"));
  // One digit short: 15 where the form asks for 16.
  EXPECT_FALSE(IsAdApplicationId("ads-app-0123456789abcde"));
  EXPECT_TRUE(IsAdUnitId("ads-app-0123456789abcdef/0000000042"));
  EXPECT_FALSE(IsAdUnitId("ads-app-0123456789abcdef/00000000x2"));
  EXPECT_TRUE(IsTestAdApplication(kApp));
  EXPECT_FALSE(IsTestAdApplication("ads-app-0123456789abcdef"));
  // The application is the part of the unit identifier before the slash.
  EXPECT_EQ(AdUnitApplication(kUnit), kApp);
}

}  // namespace
}  // namespace engine
