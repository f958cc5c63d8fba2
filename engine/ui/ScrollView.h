#pragma once
// A scrolling list: a viewport (which should carry a RectMask to clip) and a content rect, its
// direct child, moved by dragging and by the mouse wheel. Released content keeps its speed and
// slows down (coasts); content pulled past an edge stretches less and less and springs back
// (elastic). Time is real time, so a paused game still scrolls.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Rect.h"
#include "engine/ui/internal/PointerEvents.h"

namespace engine {

class UiRect;

class ScrollView : public Cloneable<ScrollView>, public DragHandler, public ScrollHandler {
 public:
  enum class EdgeRule { Free, Spring, Stop };

  Handle<UiRect> content;
  Handle<UiRect> viewport;  // the scroll view's own rect when empty
  bool vertical = true;
  bool horizontal = false;
  EdgeRule edges = EdgeRule::Spring;
  float springSeconds = 0.1f;  // seconds the spring takes to pull content back
  bool coasts = true;
  float speedKeptPerSecond = 0.135f;  // share of the speed kept after a second
  float wheelStep = 60.0f;            // canvas units a wheel notch moves

  Vec2 velocity() const { return velocity_; }  // canvas units a second
  bool dragging() const { return dragging_; }
  void StopCoasting() { velocity_ = Vec2(0.0f); }
  // 1 shows the top of the content, 0 its bottom.
  float scrolledFraction() const;
  void ScrollToFraction(float t);

  void OnAfterFrame() override;
  void OnDeactivate() override;
  void RemapReferences(const CloneMap& map) override;
  void OnDragBegin(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnDragEnd(const PointerEvent& e) override;
  void OnScroll(const PointerEvent& e) override;

 private:
  UiRect* View() const;
  Rect ViewRect() const;
  // The content's rect in the viewport's space, moved by `delta`.
  Rect ContentBounds(Vec2 delta = Vec2(0.0f)) const;
  // How far the content, moved by `delta`, must go to sit inside its edges.
  Vec2 EdgeOffset(Vec2 delta) const;
  // EdgeOffset(0), kept while what it is worked out from stands: the content at rest in a
  // hidden screen asks every frame.
  Vec2 RestingEdgeOffset() const;
  Vec2 ViewportPoint(const PointerEvent& e, Vec2 screen) const;
  void SetContentPosition(Vec2 p);

  Vec2 pointerStart_{0.0f};
  Vec2 contentStart_{0.0f};
  Vec2 velocity_{0.0f};
  Vec2 previous_{0.0f};
  bool dragging_ = false;

  // What the last RestingEdgeOffset() was worked out from (the tree's shape and every rect's
  // size through the epochs, the content's offset and scale through its versions, the
  // canvases' sizes through the window's and their reference resolutions) and its answer.
  struct EdgeKey {
    bool valid = false;
    unsigned long hierarchyEpoch = 0, layoutEpoch = 0, contentVersion = 0, scaleVersion = 0;
    const UiRect* content = nullptr;  // compared only: the epochs say they are the same objects
    const UiRect* view = nullptr;
    int screenWidth = 0, screenHeight = 0;
    Vec2 viewReference{0.0f}, contentReference{0.0f};
    EdgeRule edges = EdgeRule::Free;
    bool vertical = false, horizontal = false;
    bool operator==(const EdgeKey&) const = default;
  };
  struct KeptEdge {
    EdgeKey key;
    Vec2 offset{0.0f};
    KeptEdge() = default;
    // A copy has rects of its own.
    KeptEdge(const KeptEdge&) {}
    KeptEdge& operator=(const KeptEdge&) { return *this; }
  };
  EdgeKey KeyOfRest() const;
  mutable KeptEdge keptEdge_;
};

}  // namespace engine
