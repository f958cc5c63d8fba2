#pragma once
// The full-screen video of the desktop advertising stand-in: the clip (DesktopVideoClip.h)
// under a bar with the "AD" label and the countdown to the reward, a progress line, a close
// button that works at any moment, and the end card once the reward is earned. It lives on
// its own root canvas above every other one, so it takes the pointer while it is open.
// Time is real frame time.
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/platform/internal/DesktopVideoClip.h"

namespace engine {

class Button;
class Image;
class UiRect;
class SceneObject;
class Text;

class DesktopVideoOverlay : public Cloneable<DesktopVideoOverlay> {
 public:
  static constexpr const char* kObjectName = "AdsVideoOverlay";
  static constexpr int kSortOrder = 1000;

  float videoSeconds = 6.0f;
  std::function<void()> onCountdownEnded;  // once, when the reward is earned
  std::function<void()> onClose;           // the close button

  // Opens a new overlay as a root object of `scene`.
  static DesktopVideoOverlay* Open(Scene& scene, const DesktopVideoSprites& sprites,
                                   float videoSeconds, bool testAd);

  float elapsed() const { return elapsed_; }
  bool ended() const { return ended_; }
  Button* closeButton() const { return close_.Get(); }

  void OnFrame() override;

 private:
  void Show();

  DesktopVideoClip clip_;
  Handle<Text> countdown_;
  Handle<UiRect> progress_;
  Handle<SceneObject> endCard_;
  Handle<Button> close_;
  float elapsed_ = 0.0f;
  bool ended_ = false;
};

}  // namespace engine
