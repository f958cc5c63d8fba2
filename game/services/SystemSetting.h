#pragma once
// The device's start-up settings: before its first frame, asks for 1080 x 1920 full screen and
// 60 frames a second. Creation steps run before first-frame steps, so beside an
// ApplicationSetting these values are the ones that stay. On the desktop the runner scales the
// size down to fit the display (keeping its aspect) and goes full screen on the desktop's own
// mode. Also the way for a scene control to quit.
#include "engine/core/Component.h"

namespace game {

class SystemSetting : public engine::Cloneable<SystemSetting> {
 public:
  static constexpr int kWidth = 1080;
  static constexpr int kHeight = 1920;
  static constexpr int kFrameRate = 60;

  void OnFirstFrame() override;
  // Quits the application (for a scene control).
  void QuitSystem();
};

}  // namespace game
