#include "game/targets/Mars.h"

#include "engine/physics/Collider.h"
#include "game/play/PlayState.h"

namespace game {

void Mars::OnOverlapBegin(engine::Collider& other) {
  // Its body only; the moons it carries have their own triggers.
  if (IsArrow(other)) ExplodeArrow();
}

void Mars::DestroyMars() {
  engine::SceneObject* moons = object().FindChild("marsCube");
  if (!moons) return;
  // Moons hit in this frame are still children until its end; count only those standing,
  // so that two moons hit in one frame still spend the Mars.
  int standing = 0;
  for (const auto& moon : moons->children()) {
    if (!moon->isDestroying()) ++standing;
  }
  PlayState* gm = PlayState::instance(scene());
  if (standing == 0 && gm && gm->group_bomb) object().Reparent(gm->group_bomb.Get(), true);
}

}  // namespace game
