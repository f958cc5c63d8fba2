#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/platform/Ads.h"
#include "game/services/AdsManager.h"
#include "game/ui/UIManager.h"

namespace game::testing {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// An SDK whose video the test loads, pays and closes by hand; events still travel through the
// main-thread queue, so they arrive in the frame after they were raised.
class FakeVideo : public engine::RewardedVideo {
 public:
  using RewardedVideo::RewardedVideo;
  std::vector<std::string> loads;  // ad units asked for
  bool loaded = false;
  int shows = 0;

  void LoadAd(const engine::AdRequest&, const std::string& unit) override { loads.push_back(unit); }
  bool IsLoaded() const override { return loaded; }
  void Show() override {
    ++shows;
    loaded = false;
  }
  void Pay() { PostRewarded({"coins", 10}); }
  void Close() { PostClosed(); }
};

class FakeSdk : public engine::AdsSdk {
 public:
  explicit FakeSdk(engine::Scene& scene)
      : video(std::make_shared<FakeVideo>(scene.System<engine::MainThread>().queue())) {}
  void Initialize(const std::string& id) override { initialisedWith.push_back(id); }
  std::shared_ptr<engine::RewardedVideo> rewardBasedVideo() override { return video; }
  std::vector<std::string> initialisedWith;
  std::shared_ptr<FakeVideo> video;
};

// The screen controller with nothing under it; it only notes when it is asked to move on.
class RecordingUI : public engine::Cloneable<RecordingUI, UIManager> {
 public:
  std::vector<long> goNextStageAds;  // frames of the calls
  void OnFirstFrame() override {}
  void GoNextStageAds() override { goNextStageAds.push_back(scene().time().frameCount); }
};

class AdsManagerTest : public ::testing::Test {
 protected:
  AdsManagerTest() {
    scene.System<engine::AdsPlatform>().SetSdk(sdk);
    ui = scene.CreateObject("UIManager")->Add<RecordingUI>();
    ads = scene.CreateObject("AdsManager")->Add<AdsManager>();
    Frame();  // Start: initialise, subscribe, first request
  }
  void Frame(int n = 1) {
    for (int i = 0; i < n; ++i) scene.RunFrame(kDt);
  }
  long FrameCount() const { return scene.time().frameCount; }
  FakeVideo& video() { return *sdk->video; }
  // A press on the next-by-video button with a video ready.
  void ShowLoaded(eReward reward) {
    video().loaded = true;
    ads->ShowRewardAds(reward);
  }

  engine::Scene scene;
  std::shared_ptr<FakeSdk> sdk = std::make_shared<FakeSdk>(scene);
  RecordingUI* ui;
  AdsManager* ads;
};

TEST_F(AdsManagerTest, StartInitialisesTheSdkAndRequestsAFirstVideoWithTheBuildsIdentifiers) {
  EXPECT_EQ(sdk->initialisedWith, std::vector<std::string>{AdsManager::ApplicationId()});
  EXPECT_EQ(ads->rewardBasedVideo, sdk->video);
  EXPECT_EQ(video().loads, std::vector<std::string>{AdsManager::RewardedVideoUnitId()});
  EXPECT_TRUE(engine::IsAdApplicationId(AdsManager::ApplicationId()));
  EXPECT_TRUE(engine::IsAdUnitId(AdsManager::RewardedVideoUnitId()));
  EXPECT_EQ(AdsManager::Instance(), ads);
}

TEST_F(AdsManagerTest, RewardThenCloseMovesOnExactlyOnceOneFrameAfterTheClose) {
  ShowLoaded(eReward::openNextStage);
  EXPECT_EQ(video().shows, 1);
  video().Pay();
  Frame();
  EXPECT_TRUE(ads->doneRewards);
  video().Close();
  Frame();  // the close reaches the handler: the next video is asked for, the routine waits
  long closedAt = FrameCount();
  EXPECT_EQ(video().loads.size(), 2u);
  EXPECT_TRUE(ui->goNextStageAds.empty());
  Frame(5);
  EXPECT_EQ(ui->goNextStageAds, std::vector<long>{closedAt + 1});
  EXPECT_FALSE(ads->doneRewards);
}

TEST_F(AdsManagerTest, WhatAVideoThatClosesPaysOrNot) {
  struct Case {
    const char* what;
    eReward reward;
    bool paid;
    bool payAfterClose;  // the reward reported in the frame after the close
    size_t moves;
  };
  const Case cases[] = {
      {"closed without the reward", eReward::openNextStage, false, false, 0},
      {"a money video, paid", eReward::money, true, false, 0},
      {"the reward reported just after the close still counts", eReward::openNextStage, true, true,
       1},
  };
  for (const Case& c : cases) {
    ui->goNextStageAds.clear();
    ShowLoaded(c.reward);
    if (c.paid && !c.payAfterClose) video().Pay();
    Frame();
    video().Close();
    if (c.payAfterClose) {
      Frame();  // the close arrives; the routine waits a frame
      video().Pay();
    }
    Frame(4);
    EXPECT_EQ(ui->goNextStageAds.size(), c.moves) << c.what;
    EXPECT_FALSE(ads->doneRewards) << c.what;
  }
}

TEST_F(AdsManagerTest, ASecondVideoClosedEarlyDoesNotCashTheFirstOnesReward) {
  ShowLoaded(eReward::openNextStage);
  video().Pay();
  Frame();
  video().Close();
  Frame(3);
  ASSERT_EQ(ui->goNextStageAds.size(), 1u);

  ShowLoaded(eReward::openNextStage);
  EXPECT_FALSE(ads->doneRewards);  // cleared by the show
  Frame();
  video().Close();
  Frame(4);
  EXPECT_EQ(ui->goNextStageAds.size(), 1u);
}

TEST_F(AdsManagerTest, APressWithNoVideoLoadedOnlyRequestsOne) {
  ads->curReward = eReward::money;
  ads->doneRewards = true;
  ads->ShowRewardAds(eReward::openNextStage);
  EXPECT_EQ(video().shows, 0);
  EXPECT_EQ(video().loads.size(), 2u);
  EXPECT_EQ(ads->curReward, eReward::money);
  EXPECT_TRUE(ads->doneRewards);
}

TEST_F(AdsManagerTest, AGoneManagerHearsNoMoreEvents) {
  ShowLoaded(eReward::openNextStage);
  video().Pay();
  scene.Destroy(&ads->object());
  Frame();
  EXPECT_EQ(AdsManager::Instance(), nullptr);
  video().Close();
  Frame(3);
  EXPECT_TRUE(ui->goNextStageAds.empty());
  EXPECT_EQ(video().loads.size(), 1u);
}

}  // namespace
}  // namespace game::testing
