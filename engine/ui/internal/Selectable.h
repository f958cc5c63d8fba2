#pragma once
// The base of widgets the player presses (Button, Slider): the interactable switch and the
// colour tint of its target drawable (normal, pressed, disabled).
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Color.h"
#include "engine/ui/internal/PointerEvents.h"

namespace engine {

class UiDrawable;

class Selectable : public Component, public PointerPressHandler {
 public:
  // The drawable that shows the tint; the drawable on the same object when left empty.
  Handle<UiDrawable> targetGraphic;
  Color normalColor = Color::White();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  bool interactable() const { return interactable_; }
  void SetInteractable(bool on);
  bool isPressed() const { return pressed_; }

  void OnCreate() override;
  void OnActivate() override { ApplyTint(); }
  void OnDeactivate() override;
  void RemapReferences(const CloneMap& map) override;
  void OnPointerPress(const PointerEvent& e) override;
  void OnPointerRelease(const PointerEvent& e) override;

 protected:
  // Interactable, enabled and on an active object.
  bool IsInteractable() const { return interactable_ && takesPart(); }
  void ApplyTint();

 private:
  bool interactable_ = true;
  bool pressed_ = false;
};

}  // namespace engine
