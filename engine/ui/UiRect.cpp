/*
 * Works out a widget's rect from its anchors, pivot and size, and keeps the answers until their
 * inputs move. rect() climbs from parent to parent up to a root canvas, while ApplyLayout() is
 * handed the parent's rect and writes the position to the Transform. CanvasMatrix() and the
 * corners read those Transforms, so a newly set offset shows there after the next ApplyLayout().
 */
#include "engine/ui/UiRect.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

void UiRect::Write(Vec2& field, Vec2 v) {
  if (field == v) return;
  field = v;
  ++version_;
  scene().LayoutChanged();
}

void UiRect::SetOffset(Vec2 v) {
  // LayoutChanged() is left out because PlaceRect() takes no offset: kept rects hold, and the
  // version alone makes ApplyLayout() place this one again.
  if (offset_ != v) offset_ = v, ++version_;
}

void UiRect::Stretch(Vec4 m) {
  SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  // With stretched anchors the pivot only decides where the margins' difference goes.
  SetExtraSize({-(m.x + m.z), -(m.y + m.w)});
  // Uses the pivot as it is now, so set that first. Margins of 10 left and 30 right in a parent
  // 200 wide, with pivot 0.5, give width 160 and offset 5 - 15 = -10.
  SetOffset({m.x * (1.0f - pivot_.x) - m.z * pivot_.x, m.y * (1.0f - pivot_.y) - m.w * pivot_.y});
}

void UiRect::Place(Vec2 anchor, Vec2 pivotFraction, Vec2 size, Vec2 position) {
  SetAnchors(anchor, anchor);
  SetPivot(pivotFraction);
  SetExtraSize(size);
  SetOffset(position);
}

// In x, a parent from -100 to 100, anchors 0.25 and 0.75, extra size 20 and pivot 0.25 give a
// width of 120, a rect from -30 to 90 and a reference point of -25.
RectPlacement PlaceRect(const UiRect& rt, const Rect& parent) {
  Vec2 lo = parent.min() + rt.anchorLow() * parent.size();
  Vec2 hi = parent.min() + rt.anchorHigh() * parent.size();
  Vec2 size = (hi - lo) + rt.extraSize();
  const Vec2 pivot = rt.pivot();
  RectPlacement p;
  p.rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
  p.offset = lo + (hi - lo) * pivot;
  return p;
}

const UiRect::Chain& UiRect::chain() const {
  const unsigned long epoch = object().scene().hierarchyEpoch();
  if (chain_.epoch == epoch) return chain_;
  chain_.ownCanvas.Reset();
  chain_.parentCanvas.Reset();
  chain_.parentRect.Reset();
  if (Canvas* c = object().Find<Canvas>(); c && c->isRootCanvas()) chain_.ownCanvas.Reset(c);
  // The parent side: the nearest object above with a root canvas or a rect; plain objects
  // without a rect pass their parent's on.
  for (SceneObject* o = object().parent(); o; o = o->parent()) {
    if (Canvas* c = o->Find<Canvas>(); c && c->isRootCanvas()) {
      chain_.parentCanvas.Reset(c);
      break;
    }
    if (UiRect* rt = o->Find<UiRect>()) {
      chain_.parentRect.Reset(rt);
      break;
    }
  }
  Canvas* found = nullptr;
  for (SceneObject* o = &object(); o; o = o->parent()) {
    // No break here: the walk goes on to the top, so the outermost canvas wins over nested ones.
    if (Canvas* c = o->Find<Canvas>()) found = c;
  }
  chain_.root.Reset(found);
  chain_.epoch = epoch;
  return chain_;
}

Rect UiRect::ParentRect() const {
  const Chain& c = chain();
  if (const Canvas* canvas = c.parentCanvas.Get()) return canvas->rect();
  if (const UiRect* rt = c.parentRect.Get()) return rt->rect();
  return {};
}

Rect UiRect::rect() const {
  const Chain& c = chain();
  if (const Canvas* own = c.ownCanvas.Get()) return own->rect();
  const Canvas* root = c.root.Get();
  const Rect canvas = root ? root->rect() : Rect{};
  const unsigned long layout = object().scene().layoutEpoch();
  if (kept_.hierarchyEpoch == c.epoch && kept_.layoutEpoch == layout && kept_.canvas == canvas) {
    return kept_.rect;
  }
  kept_.rect = PlaceRect(*this, ParentRect()).rect;
  kept_.hierarchyEpoch = c.epoch;
  kept_.layoutEpoch = layout;
  kept_.canvas = canvas;
  return kept_.rect;
}

Canvas* UiRect::rootCanvas() const { return chain().root.Get(); }

Mat4 UiRect::CanvasMatrix() const {
  Canvas* root = rootCanvas();
  Mat4 m(1.0f);
  for (const SceneObject* o = &object(); o && (!root || o != &root->object()); o = o->parent()) {
    m = o->transform.LocalMatrix() * m;
  }
  return m;
}

std::array<Vec2, 4> UiRect::GetCanvasCorners() const {
  Rect r = rect();
  Mat4 m = CanvasMatrix();
  auto at = [&](float x, float y) { return Vec2(m * Vec4(x, y, 0.0f, 1.0f)); };
  return {at(r.xMin(), r.yMin()), at(r.xMin(), r.yMax()), at(r.xMax(), r.yMax()),
          at(r.xMax(), r.yMin())};
}

Rect UiRect::ApplyLayout(const Rect& parentRect) {
  Vec3 local = transform().localPosition();
  Vec2 localXY(local.x, local.y);
  if (laidOut_ && version_ == laidOutVersion_ && parentRect == laidOutParent_ &&
      localXY == writtenLocal_) {
    return laidOutRect_;
  }
  RectPlacement p = PlaceRect(*this, parentRect);
  // An offset changed since the last layout wins over the Transform. Otherwise, with anchor point
  // 100, a Transform moved from 105 to 120 gives offset 20; if the anchor point is now 150, the
  // object goes to 170.
  if (offset_ == writtenAnchored_ && localXY != writtenLocal_) {
    // Someone placed the Transform directly: that position is measured from the anchors the
    // object was last laid out in (or from the current ones the first time).
    SetOffset(localXY - (laidOut_ ? anchorPoint_ : p.offset));
  }
  anchorPoint_ = p.offset;
  Vec2 wanted = offset_ + anchorPoint_;
  if (wanted != localXY) transform().SetLocalPosition({wanted.x, wanted.y, local.z});
  writtenLocal_ = wanted;
  writtenAnchored_ = offset_;
  laidOutParent_ = parentRect;
  laidOutRect_ = p.rect;
  // Read after SetOffset() above, whose own step of the version would otherwise force another
  // layout next time.
  laidOutVersion_ = version_;
  laidOut_ = true;
  return p.rect;
}

}  // namespace engine
