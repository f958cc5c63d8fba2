/*
 * Holds the interactable and pressed states and shows them as one tint on the target graphic.
 * State changes end in ApplyTint, except deactivation, which puts white back.
 */
#include "engine/ui/internal/Selectable.h"

#include "engine/core/CloneMap.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UiDrawable.h"

namespace engine {

void Selectable::OnCreate() {
  if (!targetGraphic) targetGraphic.Reset(object().Find<UiDrawable>());
}

void Selectable::SetInteractable(bool on) {
  interactable_ = on;
  // Otherwise switching it on again mid-press would show the pressed colour.
  if (!on) pressed_ = false;
  ApplyTint();
}

void Selectable::OnDeactivate() {
  pressed_ = false;
  if (UiDrawable* g = targetGraphic.Get()) g->SetTint(Color::White());
}

void Selectable::RemapReferences(const CloneMap& map) { map.Remap(targetGraphic); }

void Selectable::OnPointerPress(const PointerEvent&) {
  if (!IsInteractable()) return;
  pressed_ = true;
  ApplyTint();
}

void Selectable::OnPointerRelease(const PointerEvent&) {
  // Cleared without asking IsInteractable, so a press cannot outlast its release.
  pressed_ = false;
  ApplyTint();
}

void Selectable::ApplyTint() {
  UiDrawable* g = targetGraphic.Get();
  if (!g) return;
  // Disabled outranks pressed.
  g->SetTint(!interactable_ ? disabledColor : pressed_ ? pressedColor : normalColor);
}

}  // namespace engine
