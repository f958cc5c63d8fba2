#pragma once
// What the UI's pointer routing tells widgets. A press goes to the nearest handler at or above
// the top-most widget under the pointer; a drag that starts from it goes to the nearest drag
// handler there (and cancels the press's click); the wheel goes to the nearest scroll handler.
#include "engine/math/Math.h"

namespace engine {

class Canvas;

struct PointerEvent {
  Canvas* canvas = nullptr;  // the root canvas the press went to
  Vec2 position{0.0f};       // screen pixels, from the bottom left, y up
  Vec2 pressPosition{0.0f};  // where the press began
  float scrollDelta = 0.0f;  // wheel notches, positive away from the player
};

class PointerPressHandler {
 public:
  virtual ~PointerPressHandler() = default;
  virtual void OnPointerPress(const PointerEvent& e) = 0;
  // Ends every press: on release, or when a drag takes the pointer over.
  virtual void OnPointerRelease(const PointerEvent& e) = 0;
  // A press and a release both on this handler, with no drag in between.
  virtual void OnTap(const PointerEvent& /*e*/) {}
};

class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void OnDragBegin(const PointerEvent& e) = 0;
  virtual void OnDrag(const PointerEvent& e) = 0;
  virtual void OnDragEnd(const PointerEvent& e) = 0;
};

class ScrollHandler {
 public:
  virtual ~ScrollHandler() = default;
  virtual void OnScroll(const PointerEvent& e) = 0;
};

}  // namespace engine
