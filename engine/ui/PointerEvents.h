#pragma once
// What the UI's pointer routing tells widgets. A press goes to the nearest handler at or above
// the top-most widget under the pointer; a drag that starts from it goes to the nearest drag
// handler there (and cancels the press's click); the wheel goes to the nearest scroll handler.
#include "engine/math/Math.h"

namespace engine {

class Canvas;

struct PointerEventData {
  Canvas* canvas = nullptr;  // the root canvas the press went to
  Vec2 position{0.0f};       // screen pixels, from the bottom left, y up
  Vec2 pressPosition{0.0f};  // where the press began
  float scrollDelta = 0.0f;  // wheel notches, positive away from the player
};

class PointerPressHandler {
 public:
  virtual ~PointerPressHandler() = default;
  virtual void OnPointerPress(const PointerEventData& e) = 0;
  // Ends every press: on release, or when a drag takes the pointer over.
  virtual void OnPointerRelease(const PointerEventData& e) = 0;
  // A press and a release both on this handler, with no drag in between.
  virtual void OnPointerClick(const PointerEventData& /*e*/) {}
};

class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void OnBeginDrag(const PointerEventData& e) = 0;
  virtual void OnDrag(const PointerEventData& e) = 0;
  virtual void OnEndDrag(const PointerEventData& e) = 0;
};

class ScrollHandler {
 public:
  virtual ~ScrollHandler() = default;
  virtual void OnScroll(const PointerEventData& e) = 0;
};

}  // namespace engine
