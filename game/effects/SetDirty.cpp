#include "game/effects/SetDirty.h"

#include "engine/core/CloneMap.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"

namespace game {

void SetDirty::Awake() {
  if (!m_graphic) m_graphic.Reset(object().GetComponent<engine::Graphic>());
}

void SetDirty::Update() {
  if (engine::Graphic* g = m_graphic.Get()) g->SetVerticesDirty();
}

void SetDirty::RemapReferences(const engine::CloneMap& map) { map.Remap(m_graphic); }

}  // namespace game
