#pragma once
// A fat target: two passes. The arrow leaving it the first time reduces it (new material,
// body back to unit scale, a blue idle effect); its next entry destroys it.
#include <memory>

#include "engine/render/Material.h"
#include "game/targets/Enemy.h"

namespace game {

class Fat : public engine::Cloneable<Fat, Enemy> {
 public:
  int hp = 2;
  engine::Handle<engine::SceneObject> vfx_reduce;      // effect of the reduction, authored
  std::shared_ptr<engine::Material> MGGlowCubeSel;     // the body's material once reduced
  engine::Handle<engine::SceneObject> blueIdleEffect;  // idle effect once reduced, authored

  void OnOverlapBegin(engine::Collider& other) override;
  void OnOverlapEnd(engine::Collider& other) override;

 private:
  // Where the reduction effect goes: the level builder's effect group (PlayState's).
  engine::SceneObject* EffectGroup() const;
};

}  // namespace game
