#pragma once
// Phones buzz: a short vibration each time the arrow takes a target, a longer one on a fail,
// where the device can (engine/platform/Vibration.h: the browser's vibrate) and the player's
// switch allows (game/settings, on unless turned off). Hits are counted from the enemy group
// while the arrow flies, so every kind's hit buzzes without the targets knowing. One
// component on the game root's child "haptics"; the result card asks for the fail's.
#include "engine/core/Component.h"

namespace game {

class HitBuzz : public engine::Cloneable<HitBuzz> {
 public:
  static constexpr int kHitMilliseconds = 18;
  static constexpr int kFailMilliseconds = 90;

  // Buzzes for `milliseconds` if the switch and the device allow.
  static void Buzz(engine::Scene& scene, int milliseconds);

  void OnAfterFrame() override;

 private:
  int lastCount_ = 0;
};

}  // namespace game
