/*
 * Keeps a value between two limits and shows it by moving the anchors of a fill and a handle. A
 * press is converted to a fraction of the track and goes through SetValue, which clamps, redraws
 * and reports a change.
 */
#include "engine/ui/Slider.h"

#include <algorithm>

#include "engine/core/CloneMap.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRect.h"

namespace engine {

void Slider::OnCreate() {
  Selectable::OnCreate();
  Show();
}

void Slider::RemapReferences(const CloneMap& map) {
  Selectable::RemapReferences(map);
  map.Remap(fillRect);
  map.Remap(handleRect);
}

float Slider::normalizedValue() const {
  // Equal limits would divide by zero. Reversed limits work: from 10 to 0, a value of 7 gives 0.3.
  return maxValue == minValue ? 0.0f : (value_ - minValue) / (maxValue - minValue);
}

void Slider::SetValueSilently(float v) {
  // The clamp needs its limits in order, and minValue may be the larger.
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  value_ = std::clamp(v, lo, hi);
  Show();
}

void Slider::SetValue(float v) {
  float before = value_;
  SetValueSilently(v);
  // Compared after clamping, so pushing further past an end reports nothing.
  if (value_ != before) onChange.Invoke(value_);
}

void Slider::Show() {
  float t = normalizedValue();
  if (UiRect* fill = fillRect.Get()) {
    // The fill spans from the left to t, while the handle has both anchors at t; vertical anchors
    // stay as they are.
    fill->SetAnchorLow({0.0f, fill->anchorLow().y});
    fill->SetAnchorHigh({t, fill->anchorHigh().y});
  }
  if (UiRect* handle = handleRect.Get()) {
    handle->SetAnchorLow({t, handle->anchorLow().y});
    handle->SetAnchorHigh({t, handle->anchorHigh().y});
  }
}

void Slider::OnPointerPress(const PointerEvent& e) {
  Selectable::OnPointerPress(e);
  SetFromPointer(e);
}

void Slider::SetFromPointer(const PointerEvent& e) {
  if (!IsInteractable() || !e.canvas) return;
  // The value follows the pointer across the fill's parent (or the handle's, or the slider).
  UiRect* area = nullptr;
  // The parent is measured because the fill's own width changes with the value.
  if (UiRect* fill = fillRect.Get(); fill && fill->object().parent()) {
    area = fill->object().parent()->Find<UiRect>();
  }
  if (!area) {
    if (UiRect* handle = handleRect.Get(); handle && handle->object().parent()) {
      area = handle->object().parent()->Find<UiRect>();
    }
  }
  if (!area) area = object().Find<UiRect>();
  if (!area) return;
  Vec2 canvasPoint = e.canvas->ScreenToCanvas(e.position);
  Vec2 local(glm::inverse(area->CanvasMatrix()) * Vec4(canvasPoint, 0.0f, 1.0f));
  Rect r = area->rect();
  // On a track 200 wide starting at -100, a local x of 50 gives 0.75.
  float t = r.width > 0.0f ? (local.x - r.xMin()) / r.width : 0.0f;
  SetValue(minValue + std::clamp(t, 0.0f, 1.0f) * (maxValue - minValue));
}

}  // namespace engine
