/*
 * An overlap with an object tagged "ENEMY" plays a sound and destroys that object; other tags are
 * ignored.
 */
#include "game/play/ArrowColliderCtl.h"

#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "game/audio/SoundManager.h"

namespace game {

void ArrowColliderCtl::OnOverlapBegin(engine::Collider& other) {
  if (other.object().tag != "ENEMY") return;
  SoundManager::PlaySound("phaserUp1");
  scene().Destroy(&other.object());
}

}  // namespace game
