#pragma once
// The last target's hit weighs more than the others: when the arrow takes the level's last
// target, a bright ring flashes out from where it was and fades over kSeconds (under reduce
// motion it fades where it is, without growing). It watches the enemy group, so every kind's
// last hit (a plain target, a fat one's second pass, a Mars's last moon) has it. Lives on the
// game root's child "vfx_lastHit", with the ring it draws.
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/KeptFind.h"
#include "engine/math/Math.h"
#include "engine/ui/Color.h"

namespace engine {
class MeshDraw;
}  // namespace engine

namespace game {

class LastHitFlash : public engine::Cloneable<LastHitFlash> {
 public:
  static constexpr float kSeconds = 0.45f;
  static constexpr float kFromScale = 1.0f, kToScale = 4.0f;
  engine::Color color{1.0f, 1.0f, 1.0f, 1.0f};

  // The one on the game root of `scene`, or nullptr.
  static LastHitFlash* Find(engine::Scene& scene);

  void OnCreate() override;
  // After the frame's hits, which take their targets out at the frame's end.
  void OnAfterFrame() override;

  // Whether the ring is on the field now.
  bool flashing() const { return age_ < kSeconds; }

 private:
  void Pose();
  int lastCount_ = 0;
  std::optional<engine::Vec3> lastAt_;  // where the one target left stood
  float age_ = kSeconds;
  engine::KeptFind<engine::MeshDraw> ring_;
};

}  // namespace game
