#pragma once
// Rewarded videos that pay for skipping a failed level. This desktop build has no advertising
// SDK, so no video is ever loaded: a request to show one asks for a load and returns, and the
// player stays on the result screen.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace game {

enum class eReward { openNextStage = 0, money = 1 };

class AdsManager : public engine::Cloneable<AdsManager> {
 public:
  // The active manager of the loaded scene, or nullptr when there is none.
  static AdsManager* Instance();

  bool doneRewards = false;  // the current video's reward was earned
  eReward curReward = eReward::openNextStage;

  // Shows a video that pays `_reward`, if one is loaded.
  virtual void ShowRewardAds(eReward _reward);
  // Asks for the next video to load.
  virtual void RequestRewardBasedVideo() {}

 private:
  static engine::Handle<AdsManager> _instance;
};

}  // namespace game
