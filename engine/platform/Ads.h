#pragma once
// The advertising SDK as the game sees it: initialise with the application identifier, take
// the application's one rewarded-video object, build ad requests, load a video for an ad unit,
// ask whether one is loaded, show it, and hear its reward-earned and closed events.
//
// Identifiers (checked by the SDK, and by the build for the game's own settings):
//   application  "ads-app-" and 16 hexadecimal digits         ads-app-0000000000000000
//   ad unit      its application's identifier, "/", 10 digits  ads-app-0000000000000000/0000000001
// The all-zero application is the test application, which is only ever served test videos.
//
// Events may be raised on any thread of the SDK; handlers always run on the engine's main
// thread, at the start of the frame after the event (see MainThread.h).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/SceneSystem.h"
#include "engine/platform/internal/MainThread.h"

namespace engine {

class Scene;

bool IsAdApplicationId(std::string_view id);
bool IsAdUnitId(std::string_view id);
bool IsTestAdApplication(std::string_view applicationId);
// The application an ad unit belongs to: its part before the "/".
std::string_view AdUnitApplication(std::string_view adUnitId);

// What to ask the ad server for. The game asks with no targeting options.
class AdRequest {
 public:
  class Builder {
   public:
    AdRequest Build() const { return AdRequest(); }
  };
};

// What a watched video pays, as the ad unit is set up on the ad server.
struct AdReward {
  std::string Type;
  double Amount = 0.0;
};

struct AdEventArgs {};

class RewardedVideo : public std::enable_shared_from_this<RewardedVideo> {
 public:
  using RewardedHandler = std::function<void(RewardedVideo& sender, const AdReward&)>;
  using ClosedHandler = std::function<void(RewardedVideo& sender, const AdEventArgs&)>;
  using Subscription = int;

  explicit RewardedVideo(std::shared_ptr<MainThreadQueue> mainThread);
  virtual ~RewardedVideo() = default;
  RewardedVideo(const RewardedVideo&) = delete;
  RewardedVideo& operator=(const RewardedVideo&) = delete;

  // The video was watched to the point where it pays.
  Subscription OnAdRewarded(RewardedHandler handler);
  // The player closed the video (paid or not).
  Subscription OnAdClosed(ClosedHandler handler);
  void Unsubscribe(Subscription subscription);

  // Starts loading a video; its outcome shows later through IsLoaded.
  virtual void LoadAd(const AdRequest& request, const std::string& adUnitId) = 0;
  virtual bool IsLoaded() const = 0;
  // Shows the loaded video; does nothing without one.
  virtual void Show() = 0;

 protected:
  // The SDK's side of the events, from any thread.
  void PostRewarded(AdReward reward);
  void PostClosed();

 private:
  struct Handlers {
    std::vector<std::pair<Subscription, RewardedHandler>> rewarded;
    std::vector<std::pair<Subscription, ClosedHandler>> closed;
  };
  std::shared_ptr<MainThreadQueue> mainThread_;
  Handlers handlers_;  // main thread only
  Subscription nextSubscription_ = 1;
};

class AdsSdk {
 public:
  virtual ~AdsSdk() = default;
  virtual void Initialize(const std::string& applicationId) = 0;
  // The application's one rewarded-video object; the same object on every call.
  virtual std::shared_ptr<RewardedVideo> rewardBasedVideo() = 0;
  // Once a frame on the main thread, after the input snapshot is made.
  virtual void Update(float /*realSeconds*/) {}
};

// The scene's advertising SDK: scene.System<AdsPlatform>().sdk(). The desktop stand-in
// (DesktopAds.h) unless another one is installed.
class AdsPlatform : public SceneSystem {
 public:
  explicit AdsPlatform(Scene& scene);
  AdsSdk& sdk();
  // Replaces the SDK (a device build, a test); nullptr brings the desktop one back.
  void SetSdk(std::shared_ptr<AdsSdk> sdk);
  void Step(FramePhase phase) override;

 private:
  Scene& scene_;
  std::shared_ptr<AdsSdk> sdk_;
};

}  // namespace engine
