#include "engine/ui/internal/PointerRouter.h"

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiDrawable.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/internal/PointerEvents.h"

namespace engine {

namespace {

// The nearest enabled component of interface T at or above `from`, within its canvas.
template <typename T>
Component* FindHandler(SceneObject* from, const SceneObject* root) {
  for (SceneObject* o = from; o; o = o->parent()) {
    for (auto& c : o->components()) {
      if (dynamic_cast<T*>(c.get()) && c->takesPart()) return c.get();
    }
    if (o == root) break;
  }
  return nullptr;
}

template <typename T>
T* Live(const Handle<Component>& h) {
  Component* c = h.Get();
  return c && c->takesPart() ? dynamic_cast<T*>(c) : nullptr;
}

}  // namespace

void PointerRouter::Step(Input& input) {
  // Every event of the step in order: a press lands where the finger came down, a drag
  // follows each move.
  for (const PointerSample& sample : input.pointerSamples()) {
    Vec2 at = sample.position;
    if (sample.change == PointerChange::Down) {
      Press(input, at);
      continue;
    }
    if (tracking_ && at != last_) Move(at);
    if (sample.change == PointerChange::Up && tracking_) Release(at);
  }
  if (input.wheel() != 0.0f) Wheel(input.touchPosition(), input.wheel());
}

void PointerRouter::Reset() {
  tracking_ = dragging_ = clickable_ = false;
  canvas_.Reset();
  press_.Reset();
  drag_.Reset();
}

void PointerRouter::Press(Input& input, Vec2 at) {
  // The last press never saw its release (a lost button-up, a second finger): it ends without
  // a click, which the player never made.
  if (tracking_) Cancel(last_);
  UiRaycastHit hit = ui_.RaycastThisPhase(at);
  if (!hit.drawable) return;
  input.ConsumePointer();
  tracking_ = true;
  canvas_.Reset(hit.canvas);
  pressAt_ = last_ = at;
  SceneObject* from = &hit.drawable->object();
  const SceneObject* root = &hit.canvas->object();
  press_.Reset(FindHandler<PointerPressHandler>(from, root));
  drag_.Reset(FindHandler<DragHandler>(from, root));
  clickable_ = press_.Get() != nullptr;
  if (auto* p = Live<PointerPressHandler>(press_)) {
    p->OnPointerPress({hit.canvas, at, pressAt_});
  }
}

void PointerRouter::Cancel(Vec2 at) {
  PointerEvent e{canvas_.Get(), at, pressAt_};
  if (dragging_) {
    if (auto* d = Live<DragHandler>(drag_)) d->OnDragEnd(e);
  }
  if (auto* p = Live<PointerPressHandler>(press_)) p->OnPointerRelease(e);
  Reset();
}

void PointerRouter::Move(Vec2 at) {
  last_ = at;
  Canvas* canvas = canvas_.Get();
  if (!canvas || !canvas->takesPart()) {
    Cancel(at);  // the screen went away under the finger: no drag, no click
    return;
  }
  auto* drag = Live<DragHandler>(drag_);
  if (!canvas || !drag) return;
  PointerEvent e{canvas, at, pressAt_};
  if (!dragging_) {
    // A handler that is also the pressed one (a slider) drags at once; otherwise the pointer
    // must travel a little, so that a press on a button in a list can still click.
    bool same = drag_.Get() == press_.Get();
    float moved = glm::length(at - pressAt_) / canvas->scaleFactor();
    if (!same && moved < kDragThreshold) return;
    dragging_ = true;
    if (!same) {
      if (auto* p = Live<PointerPressHandler>(press_)) p->OnPointerRelease(e);
      press_.Reset();
      clickable_ = false;
    }
    drag->OnDragBegin(e);
  }
  drag->OnDrag(e);
}

void PointerRouter::Release(Vec2 at) {
  Canvas* canvas = canvas_.Get();
  PointerEvent e{canvas, at, pressAt_};
  if (dragging_) {
    if (auto* d = Live<DragHandler>(drag_)) d->OnDragEnd(e);
  }
  if (auto* p = Live<PointerPressHandler>(press_)) {
    p->OnPointerRelease(e);
    // A click needs the release over the same handler, on a canvas still shown.
    UiRaycastHit hit = ui_.RaycastThisPhase(at);
    if (clickable_ && hit.drawable &&
        FindHandler<PointerPressHandler>(&hit.drawable->object(), &hit.canvas->object()) ==
            press_.Get()) {
      p->OnTap(e);
    }
  }
  Reset();
}

void PointerRouter::Wheel(Vec2 at, float notches) {
  UiRaycastHit hit = ui_.RaycastThisPhase(at);
  if (!hit.drawable) return;
  Component* c = FindHandler<ScrollHandler>(&hit.drawable->object(), &hit.canvas->object());
  if (auto* s = dynamic_cast<ScrollHandler*>(c)) {
    PointerEvent e{hit.canvas, at, at};
    e.scrollDelta = notches;
    s->OnScroll(e);
  }
}

}  // namespace engine
