/*
 * Checks the form of advertising identifiers, carries SDK events to the main thread and steps the
 * scene's SDK. An event raised through PostRewarded or PostClosed becomes a queued step that finds
 * the video again through a weak pointer, then calls the handlers subscribed by that time.
 * AdsPlatform makes the desktop SDK on the first sdk() call that finds none installed.
 */
#include "engine/platform/Ads.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/platform/DesktopAds.h"

namespace engine {

namespace {

constexpr std::string_view kApplicationPrefix = "ads-app-";
constexpr size_t kApplicationDigits = 16;
constexpr size_t kUnitDigits = 10;

// True for an empty string, so callers check the length as well. The cast matters because the
// character tests are undefined for negative char values.
bool AllOf(std::string_view s, int (*test)(int)) {
  return std::all_of(s.begin(), s.end(),
                     [test](char c) { return test(static_cast<unsigned char>(c)) != 0; });
}

}  // namespace

bool IsAdApplicationId(std::string_view id) {
  if (!id.starts_with(kApplicationPrefix)) return false;
  std::string_view digits = id.substr(kApplicationPrefix.size());
  return digits.size() == kApplicationDigits && AllOf(digits, std::isxdigit);
}

// Splits at the first slash, so a second one lands among the digits and fails there.
bool IsAdUnitId(std::string_view id) {
  size_t slash = id.find('/');
  if (slash == std::string_view::npos) return false;
  std::string_view digits = id.substr(slash + 1);
  return IsAdApplicationId(id.substr(0, slash)) && digits.size() == kUnitDigits &&
         AllOf(digits, std::isdigit);
}

// The form is checked first: substr would throw on a view shorter than the prefix, and a bare
// prefix has no non-zero digit to find.
bool IsTestAdApplication(std::string_view applicationId) {
  return IsAdApplicationId(applicationId) &&
         applicationId.substr(kApplicationPrefix.size()).find_first_not_of('0') ==
             std::string_view::npos;
}

// Without a slash, find gives npos and min cuts it to the size, so the whole string comes back.
std::string_view AdUnitApplication(std::string_view adUnitId) {
  return adUnitId.substr(0, std::min(adUnitId.find('/'), adUnitId.size()));
}

RewardedVideo::RewardedVideo(std::shared_ptr<MainThreadQueue> mainThread)
    : mainThread_(std::move(mainThread)) {}

RewardedVideo::Subscription RewardedVideo::OnAdRewarded(RewardedHandler handler) {
  handlers_.rewarded.emplace_back(nextSubscription_, std::move(handler));
  return nextSubscription_++;
}

RewardedVideo::Subscription RewardedVideo::OnAdClosed(ClosedHandler handler) {
  handlers_.closed.emplace_back(nextSubscription_, std::move(handler));
  return nextSubscription_++;
}

// Both lists number their entries from one counter, so a subscription matches at most one handler
// across the two.
void RewardedVideo::Unsubscribe(Subscription subscription) {
  auto drop = [subscription](auto& list) {
    std::erase_if(list, [subscription](const auto& e) { return e.first == subscription; });
  };
  drop(handlers_.rewarded);
  drop(handlers_.closed);
}

void RewardedVideo::PostRewarded(AdReward reward) {
  std::weak_ptr<RewardedVideo> self = weak_from_this();
  mainThread_->Post([self, reward = std::move(reward)] {
    auto video = self.lock();
    if (!video) return;
    // A copy: a handler may subscribe or unsubscribe while the event runs.
    auto now = video->handlers_.rewarded;
    // A handler dropped by an earlier one during this run is still called, since the copy holds
    // it.
    for (auto& [id, handler] : now) handler(*video, reward);
  });
}

void RewardedVideo::PostClosed() {
  std::weak_ptr<RewardedVideo> self = weak_from_this();
  mainThread_->Post([self] {
    auto video = self.lock();
    if (!video) return;
    auto now = video->handlers_.closed;
    for (auto& [id, handler] : now) handler(*video, AdEventArgs{});
  });
}

AdsPlatform::AdsPlatform(Scene& scene) : scene_(scene) {
  // Stepped after the input snapshot and after the events of the last frame were delivered.
  scene.System<Input>();
  scene.System<MainThread>();
  scene.AddStep(FramePhase::Input, this);
}

AdsSdk& AdsPlatform::sdk() {
  if (!sdk_) sdk_ = std::make_shared<DesktopAdsSdk>(scene_);
  return *sdk_;
}

void AdsPlatform::SetSdk(std::shared_ptr<AdsSdk> sdk) { sdk_ = std::move(sdk); }

void AdsPlatform::Step(FramePhase) {
  if (sdk_) sdk_->Update(scene_.time().realFrameSeconds);
}

}  // namespace engine
