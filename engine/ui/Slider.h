#pragma once
// A horizontal slider: a value between minValue and maxValue (0 and 1 unless set), always
// clamped, shown by a fill rect that stretches from the left of its parent (the fill area) to
// the value, and an optional handle. Pressing or dragging inside sets the value.
#include "engine/core/ActionList.h"
#include "engine/core/Handle.h"
#include "engine/ui/internal/Selectable.h"

namespace engine {

class UiRect;

class Slider : public Cloneable<Slider, Selectable>, public DragHandler {
 public:
  Handle<UiRect> fillRect;
  Handle<UiRect> handleRect;
  float minValue = 0.0f;
  float maxValue = 1.0f;
  ActionList<float> onChange;

  float value() const { return value_; }
  // Clamps, shows it, and tells the listeners when it changed.
  void SetValue(float v);
  void SetValueSilently(float v);
  // The value as a fraction of the range.
  float normalizedValue() const;

  void OnCreate() override;
  void RemapReferences(const CloneMap& map) override;
  void OnPointerPress(const PointerEvent& e) override;
  void OnDragBegin(const PointerEvent& e) override { SetFromPointer(e); }
  void OnDrag(const PointerEvent& e) override { SetFromPointer(e); }
  void OnDragEnd(const PointerEvent&) override {}

 private:
  void Show();
  void SetFromPointer(const PointerEvent& e);
  float value_ = 0.0f;
};

}  // namespace engine
