#include "engine/ui/Slider.h"

#include <algorithm>

#include "engine/core/CloneMap.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Slider::Awake() {
  Selectable::Awake();
  Show();
}

void Slider::RemapReferences(const CloneMap& map) {
  Selectable::RemapReferences(map);
  map.Remap(fillRect);
  map.Remap(handleRect);
}

float Slider::normalizedValue() const {
  return maxValue == minValue ? 0.0f : (value_ - minValue) / (maxValue - minValue);
}

void Slider::SetValueWithoutNotify(float v) {
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  value_ = std::clamp(v, lo, hi);
  Show();
}

void Slider::SetValue(float v) {
  float before = value_;
  SetValueWithoutNotify(v);
  if (value_ != before) onValueChanged.Invoke(value_);
}

void Slider::Show() {
  float t = normalizedValue();
  if (RectTransform* fill = fillRect.Get()) {
    fill->anchorMin = {0.0f, fill->anchorMin.y};
    fill->anchorMax = {t, fill->anchorMax.y};
  }
  if (RectTransform* handle = handleRect.Get()) {
    handle->anchorMin = {t, handle->anchorMin.y};
    handle->anchorMax = {t, handle->anchorMax.y};
  }
}

void Slider::OnPointerPress(const PointerEventData& e) {
  Selectable::OnPointerPress(e);
  SetFromPointer(e);
}

void Slider::SetFromPointer(const PointerEventData& e) {
  if (!IsInteractable() || !e.canvas) return;
  // The value follows the pointer across the fill's parent (or the handle's, or the slider).
  RectTransform* area = nullptr;
  if (RectTransform* fill = fillRect.Get(); fill && fill->object().parent()) {
    area = fill->object().parent()->GetComponent<RectTransform>();
  }
  if (!area) {
    if (RectTransform* handle = handleRect.Get(); handle && handle->object().parent()) {
      area = handle->object().parent()->GetComponent<RectTransform>();
    }
  }
  if (!area) area = object().GetComponent<RectTransform>();
  if (!area) return;
  Vec2 canvasPoint = e.canvas->ScreenToCanvas(e.position);
  Vec2 local(glm::inverse(area->CanvasMatrix()) * Vec4(canvasPoint, 0.0f, 1.0f));
  Rect r = area->rect();
  float t = r.width > 0.0f ? (local.x - r.xMin()) / r.width : 0.0f;
  SetValue(minValue + std::clamp(t, 0.0f, 1.0f) * (maxValue - minValue));
}

}  // namespace engine
