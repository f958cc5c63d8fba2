/*
 * Both hooks mark the widget on the same object for rebuild, so its vertices are remade with or
 * without this effect; without a widget they do nothing.
 */
#include "engine/ui/MeshEffect.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/UiDrawable.h"

namespace engine {

UiDrawable* MeshEffect::drawable() const { return object().Find<UiDrawable>(); }

void MeshEffect::OnActivate() {
  if (UiDrawable* g = drawable()) g->MarkForRebuild();
}

void MeshEffect::OnDeactivate() {
  if (UiDrawable* g = drawable()) g->MarkForRebuild();
}

}  // namespace engine
