#pragma once
// Start-up settings of the application: when created, asks for a 720 x 1280 window (not full
// screen) and 60 frames a second. The desktop runner fits the window to the display.
#include "engine/core/Component.h"

namespace game {

class ApplicationSetting : public engine::Cloneable<ApplicationSetting> {
 public:
  static constexpr int kWidth = 720;
  static constexpr int kHeight = 1280;
  static constexpr int kFrameRate = 60;

  void OnCreate() override;
};

}  // namespace game
