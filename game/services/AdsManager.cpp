/*
 * Takes one rewarded video through a repeating cycle. OnFirstFrame subscribes and requests a
 * video, ShowRewardAds records what the showing pays and plays it, and the two handlers note the
 * reward and the close. The close requests the next video and starts CloseReward, which pays.
 * doneRewards and curReward carry the state between these separate calls.
 */
#include "game/services/AdsManager.h"

#include "engine/core/PerScene.h"
#include "engine/core/Scene.h"
#include "game/services/AdsEvents.h"

#if !defined(FLIGHTLINE_ADS_APPLICATION_ID) || !defined(FLIGHTLINE_ADS_REWARDED_VIDEO_UNIT_ID)
#error "the advertising identifiers are build settings: see FLIGHTLINE_ADS_* in CMakeLists.txt"
#endif

namespace game {

// subscriptions_ is left out on purpose: the copy shares the video, so with the same subscriptions
// its OnRemove would unsubscribe the original's handlers.
AdsManager::AdsManager(const AdsManager& other)
    : Cloneable(other),
      doneRewards(other.doneRewards),
      rewardBasedVideo(other.rewardBasedVideo),
      curReward(other.curReward) {}

AdsManager* AdsManager::Instance() {
  using Kept = engine::PerScene<AdsManager>;
  engine::Scene* scene = engine::Scene::Current();
  if (!scene) return nullptr;
  // A null result isn't remembered as an answer: while the scene has no manager, each call
  // searches again.
  if (!Kept::Get(scene)) Kept::Set(*scene, scene->FindComponent<AdsManager>());
  return Kept::Get(scene);
}

const char* AdsManager::ApplicationId() { return FLIGHTLINE_ADS_APPLICATION_ID; }
const char* AdsManager::RewardedVideoUnitId() { return FLIGHTLINE_ADS_REWARDED_VIDEO_UNIT_ID; }

void AdsManager::OnFirstFrame() {
  engine::AdsSdk& sdk = scene().System<engine::AdsPlatform>().sdk();
  sdk.Initialize(ApplicationId());
  rewardBasedVideo = sdk.rewardBasedVideo();
  // Without a video nothing is subscribed, and later show or load requests return at their own
  // null checks.
  if (!rewardBasedVideo) return;
  // The callbacks hold a handle instead of a bare this, and do nothing once it is empty.
  engine::Handle<AdsManager> self(this);
  subscriptions_.push_back(rewardBasedVideo->OnAdRewarded(
      [self](engine::RewardedVideo& sender, const engine::AdReward& reward) {
        if (self) self->HandleRewardBasedVideoRewarded(sender, reward);
      }));
  subscriptions_.push_back(rewardBasedVideo->OnAdClosed(
      [self](engine::RewardedVideo& sender, const engine::AdEventArgs& args) {
        if (self) self->HandleRewardBasedVideoClosed(sender, args);
      }));
  RequestRewardBasedVideo();
}

void AdsManager::OnRemove() {
  if (!rewardBasedVideo) return;
  for (auto s : subscriptions_) rewardBasedVideo->Unsubscribe(s);
  subscriptions_.clear();
}

void AdsManager::ShowRewardAds(eReward _reward) {
  if (!rewardBasedVideo || !rewardBasedVideo->IsLoaded()) {
    // Nothing to show yet; the button's click lock keeps the next press a moment away.
    RequestRewardBasedVideo();
    return;
  }
  // Both are set before Show, so an earlier showing's reward can't count for this one.
  curReward = _reward;
  doneRewards = false;
  rewardBasedVideo->Show();
}

void AdsManager::RequestRewardBasedVideo() {
  if (!rewardBasedVideo) return;
  engine::AdRequest request = engine::AdRequest::Builder().Build();
  rewardBasedVideo->LoadAd(request, RewardedVideoUnitId());
}

void AdsManager::HandleRewardBasedVideoRewarded(engine::RewardedVideo&, const engine::AdReward&) {
  // What the ad unit pays (its type and amount) is the server's; the game pays its own reward.
  doneRewards = true;
}

void AdsManager::HandleRewardBasedVideoClosed(engine::RewardedVideo&, const engine::AdEventArgs&) {
  // The next video loads while the player goes on.
  RequestRewardBasedVideo();
  StartRoutine(CloseReward());
}

engine::Routine AdsManager::CloseReward() {
  // A reward reported in the frame after the close still counts.
  co_await engine::NextFrame{};
  // A video closed without a reward, or one shown for money, invokes nothing here.
  if (doneRewards && curReward == eReward::openNextStage) {
    AdsEvents::Of(scene()).onRewardNextStage.Invoke();
  }
  // Cleared whether or not it paid, so one reward can't pay at the next close too.
  doneRewards = false;
}

}  // namespace game
