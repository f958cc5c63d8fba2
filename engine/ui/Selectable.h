#pragma once
// The base of widgets the player presses (Button, Slider): the interactable switch and the
// colour tint of its target graphic (normal, pressed, disabled).
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Color.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Graphic;

class Selectable : public Behaviour, public PointerPressHandler {
 public:
  // The graphic that shows the tint; the graphic on the same object when left empty.
  Handle<Graphic> targetGraphic;
  Color normalColor = Color::White();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  bool interactable() const { return interactable_; }
  void SetInteractable(bool on);
  bool isPressed() const { return pressed_; }

  void Awake() override;
  void OnEnable() override { ApplyTint(); }
  void OnDisable() override;
  void RemapReferences(const CloneMap& map) override;
  void OnPointerPress(const PointerEventData& e) override;
  void OnPointerRelease(const PointerEventData& e) override;

 protected:
  // Interactable, enabled and on an active object.
  bool IsInteractable() const { return interactable_ && isActiveAndEnabled(); }
  void ApplyTint();

 private:
  bool interactable_ = true;
  bool pressed_ = false;
};

}  // namespace engine
