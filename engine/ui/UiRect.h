#pragma once
// Rect layout of a widget: anchors in the parent's rect, a pivot, a size and a position. The
// object's Transform carries the result (local position = pivot relative to the parent's
// pivot), so rotations and scales of widgets work as for any object. Either side may be
// written: a changed `offset` wins, otherwise a local position set on the Transform
// is adopted as the new anchored position at the next layout.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;

class UiRect : public Cloneable<UiRect, Component> {
 public:
  // Fractions of the parent's rect; equal anchors give a fixed size, apart ones stretch.
  Vec2 anchorLow() const { return anchorLow_; }
  Vec2 anchorHigh() const { return anchorHigh_; }
  Vec2 pivot() const { return pivot_; }          // fraction of the own rect at the position
  Vec2 extraSize() const { return extraSize_; }  // size minus the anchors' span
  Vec2 offset() const { return offset_; }        // pivot relative to the anchors' point
  // Every input is written through these, so a layout knows when one changed (`version()`).
  void SetAnchorLow(Vec2 v) { Write(anchorLow_, v); }
  void SetAnchorHigh(Vec2 v) { Write(anchorHigh_, v); }
  void SetPivot(Vec2 v) { Write(pivot_, v); }
  void SetExtraSize(Vec2 v) { Write(extraSize_, v); }
  void SetOffset(Vec2 v);  // moves the rect, never changes its size: rects stay kept
  void SetAnchors(Vec2 min, Vec2 max) { SetAnchorLow(min), SetAnchorHigh(max); }
  // Fills the parent, inset by the given margins (left, bottom, right, top).
  void Stretch(Vec4 margins = Vec4(0.0f));
  // Fixed size at the given anchor (both anchors there) and pivot.
  void Place(Vec2 anchor, Vec2 pivotFraction, Vec2 size, Vec2 position = Vec2(0.0f));
  // Counts the changes of the inputs above.
  unsigned long version() const { return version_; }

  // The rect in the object's own space (origin at the pivot), from the parent chain now: kept
  // while the tree's shape, every rect's inputs (the scene's layout epoch) and the root
  // canvas's rect stay as they were.
  Rect rect() const;
  Vec2 size() const { return rect().size(); }
  // The parent's rect as this one is laid out in (the canvas for a root canvas' children).
  Rect ParentRect() const;
  // The root canvas above (or on) this object; nullptr outside any canvas.
  Canvas* rootCanvas() const;
  // Own space to root-canvas space (origin at the canvas centre, canvas units).
  Mat4 CanvasMatrix() const;
  // Corners in root-canvas space: bottom-left, top-left, top-right, bottom-right.
  std::array<Vec2, 4> GetCanvasCorners() const;

  // Layout pass step: places this rect in `parentRect`, writes the Transform and returns the
  // own rect. Nothing is worked out again while the inputs, the parent's rect and the
  // Transform's position are those of the last layout.
  Rect ApplyLayout(const Rect& parentRect);

 protected:
  // Placement has no off switch: a widget is hidden through its object or its drawable.
  bool HasEnabledSwitch() const override { return false; }

 private:
  // Where this rect's layout comes from, found once a shape of the tree (the scene's
  // hierarchy epoch, which parenting, activation and adding or removing a component move):
  // its own root canvas, what the parent chain lays it out in, the root canvas above.
  struct Chain {
    unsigned long epoch = 0;  // 0: not looked up yet
    Handle<Canvas> ownCanvas;
    Handle<Canvas> parentCanvas;  // the parent side is a root canvas...
    Handle<UiRect> parentRect;    // ...or a rect; neither outside any
    Handle<Canvas> root;
    Chain() = default;
    // A copy stands elsewhere in a tree and looks its own up.
    Chain(const Chain&) {}
    Chain& operator=(const Chain&) { return *this; }
  };
  const Chain& chain() const;

  void Write(Vec2& field, Vec2 v);

  // The last rect() and what it was worked out from.
  struct KeptRect {
    unsigned long hierarchyEpoch = 0, layoutEpoch = 0;  // 0: none kept
    Rect canvas;
    Rect rect;
    KeptRect() = default;
    KeptRect(const KeptRect&) {}
    KeptRect& operator=(const KeptRect&) { return *this; }
  };

  mutable Chain chain_;
  mutable KeptRect kept_;
  Vec2 anchorLow_{0.5f, 0.5f};
  Vec2 anchorHigh_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 extraSize_{100.0f, 100.0f};
  Vec2 offset_{0.0f};
  unsigned long version_ = 0;
  // The last layout: the anchors' reference point in the parent's space, the local position
  // written, the offset it saw, what it was laid out in and from, and the rect it made.
  Vec2 anchorPoint_{0.0f};
  Vec2 writtenLocal_{0.0f};
  Vec2 writtenAnchored_{0.0f};
  Rect laidOutParent_;
  Rect laidOutRect_;
  unsigned long laidOutVersion_ = 0;
  bool laidOut_ = false;
};

// Where the anchors put a rect in a parent rect: its own rect and the reference point.
struct RectPlacement {
  Rect rect;    // own space, origin at the pivot
  Vec2 offset;  // anchors' reference point in the parent's space
};
RectPlacement PlaceRect(const UiRect& rt, const Rect& parentRect);

}  // namespace engine
