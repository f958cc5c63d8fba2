#pragma once
// Turns the frame's pointer input into press, release, click, drag and scroll calls on the
// widgets (see PointerEvents.h), and consumes the presses the UI takes.
#include "engine/core/Handle.h"
#include "engine/math/Math.h"

namespace engine {

class Canvas;
class Component;
class Input;
class UiSystem;

class PointerRouter {
 public:
  explicit PointerRouter(UiSystem& ui) : ui_(ui) {}
  void Step(Input& input);

  // Canvas units the pointer must travel before a press turns into a drag.
  static constexpr float kDragThreshold = 10.0f;

 private:
  void Press(Input& input, Vec2 at);
  void Move(Vec2 at);
  void Release(Vec2 at);
  // Ends the press without a click (its canvas was hidden).
  void Cancel(Vec2 at);
  void Wheel(Vec2 at, float notches);
  void Reset();

  UiSystem& ui_;
  bool tracking_ = false;  // the UI took the current press
  bool dragging_ = false;
  bool clickable_ = false;
  Handle<Canvas> canvas_;
  Handle<Component> press_;  // a PointerPressHandler
  Handle<Component> drag_;   // a DragHandler
  Vec2 pressAt_{0.0f};
  Vec2 last_{0.0f};
};

}  // namespace engine
