#pragma once
// Rewarded videos that pay for skipping a failed level. The manager keeps one video loading in
// the background through the advertising SDK (engine/platform/Ads.h), shows it when the result
// screen's next-by-video button asks, and once the SDK has reported the reward and the video
// has closed, moves the game on one frame after the close: AdsEvents::onRewardNextStage, which
// the screen controller answers with UIManager::GoNextStageAds.
// The SDK's events reach the handlers on the main thread; the handlers only set a flag,
// request the next video and start the closing routine.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/platform/Ads.h"
#include "engine/routines/Routine.h"

namespace game {

enum class eReward { openNextStage = 0, money = 1 };

class AdsManager : public engine::Cloneable<AdsManager> {
 public:
  AdsManager() = default;
  // A copy shares the video but not the original's subscriptions.
  AdsManager(const AdsManager& other);

  // The active manager of the current scene, or nullptr when there is none.
  static AdsManager* Instance();
  // Build settings (CMake cache variables FLIGHTLINE_ADS_APPLICATION_ID and
  // FLIGHTLINE_ADS_REWARDED_VIDEO_UNIT_ID; test identifiers unless set).
  static const char* ApplicationId();
  static const char* RewardedVideoUnitId();

  bool doneRewards = false;  // the current video's reward was earned
  std::shared_ptr<engine::RewardedVideo> rewardBasedVideo;
  eReward curReward = eReward::openNextStage;

  // Initialises the SDK, takes its video, subscribes the handlers and requests a first video.
  void OnFirstFrame() override;
  void OnRemove() override;

  // Shows a video that pays `_reward`, if one is loaded; otherwise only requests one.
  void ShowRewardAds(eReward _reward);
  // Asks the SDK to load the next video.
  void RequestRewardBasedVideo();
  void HandleRewardBasedVideoRewarded(engine::RewardedVideo& sender, const engine::AdReward& args);
  void HandleRewardBasedVideoClosed(engine::RewardedVideo& sender, const engine::AdEventArgs& args);
  // One frame after a close: pays an earned openNextStage reward, then forgets the reward.
  engine::Routine CloseReward();

 private:
  std::vector<engine::RewardedVideo::Subscription> subscriptions_;
};

}  // namespace game
