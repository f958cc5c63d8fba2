#pragma once
// One walk over a shown root canvas: lays out its rects (writing their Transforms) and lists
// its drawn graphics in drawing order with their rect, where they sit on the canvas and what
// clips them. Drawing and pointer routing both use the list (routing from its end).
#include <cstdint>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/math/Math.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;
class Component;
class Transform;
class UiDrawable;
class UiRect;

// Which UI parts a component is, remembered per concrete type: the walk meets the same few
// types thousands of times a frame, and a type lookup is far cheaper than four casts.
class ComponentKinds {
 public:
  enum : uint8_t { kRect = 1, kGraphic = 2, kMask = 4, kCanvas = 8 };
  uint8_t Of(const Component& c);

 private:
  std::unordered_map<const std::type_info*, uint8_t> kinds_;
};

struct CanvasItem {
  UiDrawable* drawable;
  Rect rect;    // the drawable's own rect
  Mat4 matrix;  // its rect space to canvas space
  bool clipped;
  Rect clip;  // canvas space, when clipped
};

// What the walk read of an object below the root: while these versions stand (and the tree,
// the switches and the rects' sizes with them), walking again lists the same items.
struct WatchedNode {
  const Transform* transform;
  const UiRect* rect;  // nullptr: the object has none
  unsigned long transformVersion, rectVersion;
};

// A shown root canvas and its items, as the layout pass listed them.
struct CanvasFrame {
  Canvas* canvas;
  std::vector<CanvasItem> items;
  std::vector<WatchedNode> watched;  // every object the walk laid out, in walking order
};

// Graphics that are active, enabled and not under a disabled nested canvas; parents first.
void PrepareCanvas(Canvas& root, ComponentKinds& kinds, CanvasFrame& out);
// Whether every object the frame's walk laid out has the placement it had then.
bool SamePlacements(const CanvasFrame& frame);
// The canvas-space box around a rect moved by `m`.
Rect TransformedBounds(const Mat4& m, const Rect& r);

}  // namespace engine
