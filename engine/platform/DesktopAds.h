#pragma once
// The advertising SDK's desktop stand-in. It behaves as a device SDK does, seen from the game:
// a load takes a while, a video can be shown only once loaded and only once, showing it opens
// a full-screen video over the window (a short animated clip with a countdown and a close
// button, DesktopVideoOverlay.h), the reward is earned when the countdown ends, closing early
// earns nothing, and both events reach their handlers on the main thread in the next frame.
// Times are real (unscaled) frame time, so a paused game still plays the video and headless
// runs are repeatable.
#include <memory>
#include <string>

#include "engine/core/Handle.h"
#include "engine/platform/Ads.h"

namespace engine {

class DesktopVideoOverlay;
struct DesktopVideoSprites;

struct DesktopAdsSettings {
  float loadSeconds = 2.0f;   // from LoadAd until IsLoaded
  float videoSeconds = 6.0f;  // the countdown until the reward
  AdReward reward{"level skip", 1.0};
};

class DesktopRewardedVideo final : public RewardedVideo {
 public:
  enum class State { Empty, Loading, Loaded, Showing };

  DesktopRewardedVideo(Scene& scene, std::shared_ptr<MainThreadQueue> mainThread,
                       DesktopAdsSettings settings);

  // Ignored while a video is loading, loaded or showing (one at a time, as on a device).
  void LoadAd(const AdRequest& request, const std::string& adUnitId) override;
  bool IsLoaded() const override { return state_ == State::Loaded; }
  void Show() override;

  State state() const { return state_; }
  int loadsStarted() const { return loadsStarted_; }
  // The video on screen, or nullptr.
  DesktopVideoOverlay* overlay() const { return overlay_.Get(); }
  void Update(float realSeconds);

 private:
  friend class DesktopAdsSdk;
  void CountdownEnded();
  void Close();

  Scene& scene_;
  DesktopAdsSettings settings_;
  std::string applicationId_;                     // empty until the SDK is initialised
  std::shared_ptr<DesktopVideoSprites> sprites_;  // made at the first show, then kept
  State state_ = State::Empty;
  float loadLeft_ = 0.0f;
  int loadsStarted_ = 0;
  bool paid_ = false;
  Handle<DesktopVideoOverlay> overlay_;
};

class DesktopAdsSdk final : public AdsSdk {
 public:
  explicit DesktopAdsSdk(Scene& scene, DesktopAdsSettings settings = {});

  // A malformed identifier is logged and leaves the SDK uninitialised (nothing ever loads).
  void Initialize(const std::string& applicationId) override;
  std::shared_ptr<RewardedVideo> rewardBasedVideo() override { return video_; }
  void Update(float realSeconds) override;

  bool initialized() const { return !video_->applicationId_.empty(); }
  DesktopRewardedVideo& video() const { return *video_; }

 private:
  std::shared_ptr<DesktopRewardedVideo> video_;
};

}  // namespace engine
