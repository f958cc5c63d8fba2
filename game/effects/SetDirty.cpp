/*
 * Each frame marks the widget for a rebuild; the handle set in OnCreate is checked every time, so
 * without a widget nothing happens.
 */
#include "game/effects/SetDirty.h"

#include "engine/core/CloneMap.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UiDrawable.h"

namespace game {

void SetDirty::OnCreate() {
  if (!m_graphic) m_graphic.Reset(object().Find<engine::UiDrawable>());
}

void SetDirty::OnFrame() {
  if (engine::UiDrawable* g = m_graphic.Get()) g->MarkForRebuild();
}

void SetDirty::RemapReferences(const engine::CloneMap& map) { map.Remap(m_graphic); }

}  // namespace game
