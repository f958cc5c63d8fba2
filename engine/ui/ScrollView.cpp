/*
 * Moves a content rect inside a viewport. A drag places the content from positions recorded at its
 * start, a wheel notch shifts it by a step, and OnAfterFrame measures speed during a drag, then
 * spends it on coasting or springing back once the drag ends. These paths share EdgeOffset, the
 * correction that brings the content back to its edges. What happens to that correction depends on
 * the edge rule: Spring stretches past the edge, Stop applies it in full, Free gets zero.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/CloneMap.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRect.h"

namespace engine {

namespace {

// How far content pulled `over` past an edge is drawn: the further, the less it follows.
float RubberBand(float over, float viewSize) {
  // An empty view would divide by zero. With a view of 200, a pull of 100 is drawn as about 43,
  // and the result stays below viewSize however long the pull.
  if (viewSize <= 0.0f) return 0.0f;
  return (1.0f - 1.0f / (std::abs(over) * 0.55f / viewSize + 1.0f)) * viewSize *
         (over < 0.0f ? -1.0f : 1.0f);
}

// A critically damped spring towards `target` that settles in about `smoothTime` seconds.
float SpringToward(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * dt;
  // Approximates exp(-x) and stays between 0 and 1, so a long frame cannot make the spring blow
  // up.
  float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float out = target + (change + temp) * decay;
  // Equal answers mean the step crossed the target: it started below and landed above, or started
  // above and landed at or below.
  if ((target - current > 0.0f) == (out > target)) {  // never past the target
    out = target;
    velocity = 0.0f;
  }
  return out;
}

}  // namespace

void ScrollView::RemapReferences(const CloneMap& map) {
  map.Remap(content);
  map.Remap(viewport);
}

UiRect* ScrollView::View() const {
  UiRect* v = viewport.Get();
  return v ? v : object().Find<UiRect>();
}

Rect ScrollView::ViewRect() const {
  UiRect* v = View();
  return v ? v->rect() : Rect{};
}

Rect ScrollView::ContentBounds(Vec2 delta) const {
  UiRect* c = content.Get();
  if (!c) return {};
  // Where the content's pivot sits in its parent (the viewport) for its anchored position.
  RectPlacement p = PlaceRect(*c, c->ParentRect());
  Vec3 scale = c->transform().localScale();
  // The rect is relative to the pivot, so scale applies to its corner and size but not to the
  // pivot's position.
  Vec2 at = c->offset() + p.offset + delta;
  Rect r = p.rect;
  return {at.x + r.x * scale.x, at.y + r.y * scale.y, r.width * scale.x, r.height * scale.y};
}

Vec2 ScrollView::EdgeOffset(Vec2 delta) const {
  Vec2 offset(0.0f);
  if (edges == EdgeRule::Free) return offset;
  Rect view = ViewRect(), b = ContentBounds(delta);
  auto axis = [](float lo, float hi, float viewLo, float viewHi, bool alignLow) {
    // Content shorter than the view is aligned to one end. Longer content moves just when a gap
    // shows: a view of 0 to 100 with content from 20 to 180 gives -20.
    if (hi - lo <= viewHi - viewLo) return alignLow ? viewLo - lo : viewHi - hi;
    if (lo > viewLo) return viewLo - lo;
    if (hi < viewHi) return viewHi - hi;
    return 0.0f;
  };
  // Short content rests at the left, and at the top.
  if (horizontal) offset.x = axis(b.xMin(), b.xMax(), view.xMin(), view.xMax(), true);
  if (vertical) offset.y = axis(b.yMin(), b.yMax(), view.yMin(), view.yMax(), false);
  // Rounding leaves a trace of an offset at an edge; that counts as at the edge.
  for (int a = 0; a < 2; ++a) {
    if (std::abs(offset[a]) < 1e-3f) offset[a] = 0.0f;
  }
  return offset;
}

ScrollView::EdgeKey ScrollView::KeyOfRest() const {
  EdgeKey k;
  const UiRect* c = content.Get();
  const UiRect* v = View();
  // Without both rects the key stays invalid, and RestingEdgeOffset works the answer out afresh
  // and keeps nothing.
  if (!c || !v) return k;
  Scene& s = object().scene();
  k.valid = true;
  k.hierarchyEpoch = s.hierarchyEpoch();
  k.layoutEpoch = s.layoutEpoch();
  k.contentVersion = c->version();
  k.scaleVersion = c->transform().version();
  k.content = c;
  k.view = v;
  k.screenWidth = s.application().screenWidth;
  k.screenHeight = s.application().screenHeight;
  if (const Canvas* root = v->rootCanvas()) k.viewReference = root->referenceResolution;
  if (const Canvas* root = c->rootCanvas()) k.contentReference = root->referenceResolution;
  k.edges = edges;
  k.vertical = vertical;
  k.horizontal = horizontal;
  return k;
}

Vec2 ScrollView::RestingEdgeOffset() const {
  const EdgeKey key = KeyOfRest();
  if (!key.valid) return EdgeOffset(Vec2(0.0f));
  if (key == keptEdge_.key) return keptEdge_.offset;
  keptEdge_.key = key;
  keptEdge_.offset = EdgeOffset(Vec2(0.0f));
  return keptEdge_.offset;
}

void ScrollView::SetContentPosition(Vec2 p) {
  UiRect* c = content.Get();
  if (!c) return;
  // A locked axis keeps the offset it has, whatever the caller asked for.
  if (!horizontal) p.x = c->offset().x;
  if (!vertical) p.y = c->offset().y;
  c->SetOffset(p);
}

Vec2 ScrollView::ViewportPoint(const PointerEvent& e, Vec2 screen) const {
  UiRect* v = View();
  if (!v || !e.canvas) return Vec2(0.0f);
  Vec2 c = e.canvas->ScreenToCanvas(screen);
  // Going through the viewport's own space keeps the content under the pointer when the canvas or
  // a parent is scaled.
  return Vec2(glm::inverse(v->CanvasMatrix()) * Vec4(c, 0.0f, 1.0f));
}

void ScrollView::OnDragBegin(const PointerEvent& e) {
  if (!takesPart() || !content) return;
  velocity_ = Vec2(0.0f);
  // Measured from the press, not from where the drag was recognised, so the first OnDrag includes
  // the distance already travelled.
  pointerStart_ = ViewportPoint(e, e.pressPosition);
  contentStart_ = content->offset();
  previous_ = contentStart_;
  dragging_ = true;
}

void ScrollView::OnDrag(const PointerEvent& e) {
  if (!dragging_ || !content) return;
  // Worked out from the start of the drag rather than added up move by move, so content pulled
  // past an edge comes back under the pointer when the pull is undone.
  Vec2 wanted = contentStart_ + (ViewportPoint(e, e.position) - pointerStart_);
  if (!horizontal) wanted.x = content->offset().x;
  if (!vertical) wanted.y = content->offset().y;
  Vec2 offset = EdgeOffset(wanted - content->offset());
  wanted += offset;
  if (edges == EdgeRule::Spring) {
    Rect view = ViewRect();
    // The edge correction is already in, so the content sits on the edge; this puts back the
    // damped part of the pull. Pulled 100 too far in a view of 200, the offset is -100 and the
    // content ends about 43 past the edge.
    if (offset.x != 0.0f) wanted.x -= RubberBand(offset.x, view.width);
    if (offset.y != 0.0f) wanted.y -= RubberBand(offset.y, view.height);
  }
  SetContentPosition(wanted);
}

// The speed is left in place for OnAfterFrame to coast or spring with.
void ScrollView::OnDragEnd(const PointerEvent&) { dragging_ = false; }

void ScrollView::OnDeactivate() {
  dragging_ = false;
  velocity_ = Vec2(0.0f);
}

void ScrollView::OnScroll(const PointerEvent& e) {
  if (!takesPart() || !content || dragging_) return;
  // A notch away from the player shows what lies above: the content moves down.
  Vec2 delta(0.0f);
  if (vertical) {
    delta.y = -e.scrollDelta * wheelStep;
  } else if (horizontal) {
    delta.x = e.scrollDelta * wheelStep;
  }
  Vec2 p = content->offset() + delta;
  // The wheel stops dead at an edge, under Spring too.
  if (edges != EdgeRule::Free) p += EdgeOffset(delta);
  velocity_ = Vec2(0.0f);
  SetContentPosition(p);
  previous_ = content->offset();
}

void ScrollView::OnAfterFrame() {
  UiRect* c = content.Get();
  float dt = time().realFrameSeconds;
  // The time step divides below, so a frame without elapsed time is skipped.
  if (!c || dt <= 0.0f) return;
  Vec2 p = c->offset();
  Vec2 offset = RestingEdgeOffset();
  // An edge offset alone is enough to enter, so content left outside its edges by a resize is
  // brought back without any speed.
  if (!dragging_ && (offset != Vec2(0.0f) || velocity_ != Vec2(0.0f))) {
    for (int a = 0; a < 2; ++a) {
      if ((a == 0 && !horizontal) || (a == 1 && !vertical)) {
        velocity_[a] = 0.0f;
        continue;
      }
      // Past an edge the spring replaces coasting and takes over its speed, so a fast release
      // overshoots before it returns.
      if (edges == EdgeRule::Spring && offset[a] != 0.0f) {
        float target = p[a] + offset[a];
        p[a] = SpringToward(p[a], target, velocity_[a], springSeconds, dt);
        if (std::abs(target - p[a]) < 0.01f) {  // at rest on the edge
          p[a] = target;
          velocity_[a] = 0.0f;
        }
      } else if (coasts) {
        // The power makes the slowdown independent of frame rate: with 0.135 a second, half a
        // second keeps about 0.37.
        velocity_[a] *= std::pow(speedKeptPerSecond, dt);
        // Decay alone would not reach zero for a long time; under one unit a second counts as
        // stopped.
        if (std::abs(velocity_[a]) < 1.0f) velocity_[a] = 0.0f;
        p[a] += velocity_[a] * dt;
      } else {
        velocity_[a] = 0.0f;
      }
    }
    if (edges == EdgeRule::Stop) p += EdgeOffset(p - c->offset());
    SetContentPosition(p);
  }
  if (dragging_ && coasts) {
    Vec2 now = (c->offset() - previous_) / dt;
    // Blends in a share of the latest speed, a fifth for a frame of 0.02 seconds. Holding the
    // pointer still fades the speed, so a release after a pause does not fling the content.
    velocity_ = glm::mix(velocity_, now, std::min(1.0f, dt * 10.0f));
  }
  previous_ = c->offset();
}

float ScrollView::scrolledFraction() const {
  Rect view = ViewRect(), b = ContentBounds();
  float hidden = b.height - view.height;
  if (hidden <= 0.0f) return 1.0f;
  // With 200 hidden and the content's top 50 above the view's, the answer is 0.75. Content
  // stretched past an edge gives values outside 0 to 1.
  return 1.0f - (b.yMax() - view.yMax()) / hidden;
}

void ScrollView::ScrollToFraction(float t) {
  UiRect* c = content.Get();
  if (!c) return;
  Rect view = ViewRect(), b = ContentBounds();
  float hidden = std::max(0.0f, b.height - view.height);
  float wantedTop = view.yMax() + (1.0f - std::clamp(t, 0.0f, 1.0f)) * hidden;
  // Writes the offset directly, so it works with vertical scrolling switched off.
  c->SetOffset({c->offset().x, c->offset().y + (wantedTop - b.yMax())});
  velocity_ = Vec2(0.0f);
  // Keeps a jump made during a drag from being measured as speed.
  previous_ = c->offset();
}

}  // namespace engine
