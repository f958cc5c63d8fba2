/*
 * Plays the advertising SDK's part with a timer and an overlay. A video goes from Empty through
 * Loading and Loaded to Showing, then back to Empty: LoadAd starts the timer, Update runs it down,
 * Show opens the overlay and Close ends the showing. The overlay calls back when its countdown
 * ends and when it is closed, and these calls become events on the main thread's queue. Initialize
 * has to accept an identifier before LoadAd will start anything.
 */
#include "engine/platform/DesktopAds.h"

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/platform/DesktopVideoOverlay.h"
#include "engine/ui/UiSystem.h"

namespace engine {

DesktopRewardedVideo::DesktopRewardedVideo(Scene& scene,
                                           std::shared_ptr<MainThreadQueue> mainThread,
                                           DesktopAdsSettings settings)
    : RewardedVideo(std::move(mainThread)), scene_(scene), settings_(std::move(settings)) {}

void DesktopRewardedVideo::LoadAd(const AdRequest&, const std::string& adUnitId) {
  // Failures are the SDK's to report; the game never hears of them.
  if (applicationId_.empty()) {
    log::Warning("advertising: cannot load a video for \"{}\" before the SDK is initialised",
                 adUnitId);
    return;
  }
  if (!IsAdUnitId(adUnitId)) {
    log::Error(
        "advertising: \"{}\" is not an ad unit identifier (expected the application's "
        "identifier, \"/\" and 10 digits)",
        adUnitId);
    return;
  }
  if (AdUnitApplication(adUnitId) != applicationId_) {
    log::Error("advertising: the ad unit \"{}\" does not belong to the application \"{}\"",
               adUnitId, applicationId_);
    return;
  }
  // Tested after the identifier checks, so a bad ad unit is logged even while a video is loading
  // or showing.
  if (state_ != State::Empty) return;
  state_ = State::Loading;
  loadLeft_ = settings_.loadSeconds;
  ++loadsStarted_;
}

void DesktopRewardedVideo::Show() {
  if (state_ != State::Loaded) {
    log::Warning("advertising: no rewarded video is loaded, so none is shown");
    return;
  }
  if (!sprites_) sprites_ = DesktopVideoSprites::Create(scene_.System<UiSystem>());
  state_ = State::Showing;
  paid_ = false;
  DesktopVideoOverlay* overlay = DesktopVideoOverlay::Open(
      scene_, *sprites_, settings_.videoSeconds, IsTestAdApplication(applicationId_));
  // The overlay's callbacks hold the video weakly: they do not keep it alive, and do nothing once
  // it is gone.
  std::weak_ptr<RewardedVideo> self = weak_from_this();
  auto video = [self] { return static_cast<DesktopRewardedVideo*>(self.lock().get()); };
  overlay->onCountdownEnded = [video] {
    if (auto* v = video()) v->CountdownEnded();
  };
  overlay->onClose = [video] {
    if (auto* v = video()) v->Close();
  };
  overlay_.Reset(overlay);
}

void DesktopRewardedVideo::Update(float realSeconds) {
  if (state_ == State::Loading) {
    loadLeft_ -= realSeconds;
    // With loadSeconds at 2.0 and frames of 0.5 seconds, the fourth update brings the remainder to
    // 0 and the video is loaded.
    if (loadLeft_ <= 0.0f) state_ = State::Loaded;
  }
  if (state_ != State::Showing) return;
  // The video owns the back key while it is open: ignored until it has paid, then it closes.
  Input& input = scene_.System<Input>();
  if (input.GetKeyDown(Key::Back)) {
    // Consumed before paid_ is looked at, so an early press is used up as well.
    input.ConsumeKey(Key::Back);
    if (paid_) Close();
  }
  // Gone without a close (its object destroyed by someone else): a close all the same.
  if (state_ == State::Showing && !overlay_) Close();
}

void DesktopRewardedVideo::CountdownEnded() {
  // The state test drops a countdown that ends after the close, and paid_ keeps one showing from
  // paying twice.
  if (state_ != State::Showing || paid_) return;
  paid_ = true;
  PostRewarded(settings_.reward);
}

void DesktopRewardedVideo::Close() {
  // The close button, the back key and a vanished overlay all lead here; leaving Showing at once
  // means a second call posts no second event.
  if (state_ != State::Showing) return;
  state_ = State::Empty;  // a shown video is used up; the next one needs a load
  PostClosed();
  if (DesktopVideoOverlay* o = overlay_.Get()) scene_.Destroy(&o->object());
  overlay_.Reset();
}

// The video has to be owned by a shared_ptr: event posts and overlay callbacks use weak_from_this,
// which is empty otherwise.
DesktopAdsSdk::DesktopAdsSdk(Scene& scene, DesktopAdsSettings settings)
    : video_(std::make_shared<DesktopRewardedVideo>(scene, scene.System<MainThread>().queue(),
                                                    std::move(settings))) {}

// A refused identifier leaves applicationId_ as it was, so one accepted earlier stays in force.
void DesktopAdsSdk::Initialize(const std::string& applicationId) {
  if (!IsAdApplicationId(applicationId)) {
    log::Error(
        "advertising: \"{}\" is not an application identifier (expected \"ads-app-\" "
        "and 16 hexadecimal digits); no video will load",
        applicationId);
    return;
  }
  video_->applicationId_ = applicationId;
}

void DesktopAdsSdk::Update(float realSeconds) { video_->Update(realSeconds); }

}  // namespace engine
