/*
 * Flattens the widget tree under a root canvas into a list of drawables, each with its laid-out
 * rect, its matrix to canvas space and the clip it inherits. A single depth-first walk does the
 * layout, the clipping and the recording together, so parents come before their children. Along
 * the way it notes the version counters of the transforms and rects it laid out; SamePlacements
 * compares them later to tell whether those placements still hold.
 */
#include "engine/ui/internal/CanvasItems.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UiDrawable.h"
#include "engine/ui/UiRect.h"

namespace engine {

// Needs all four corners because a rotation can make any of them the extreme one: a 2 x 2 square
// around the origin turned by 45 degrees gives about -1.41 to 1.41 on both axes.
Rect TransformedBounds(const Mat4& m, const Rect& r) {
  Vec2 lo(1e30f), hi(-1e30f);
  for (Vec2 corner : {r.min(), r.max(), Vec2(r.xMin(), r.yMax()), Vec2(r.xMax(), r.yMin())}) {
    Vec2 p(m * Vec4(corner, 0.0f, 1.0f));
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return Rect::MinMax(lo, hi);
}

uint8_t ComponentKinds::Of(const Component& c) {
  const std::type_info* type = &typeid(c);
  auto it = kinds_.find(type);
  if (it != kinds_.end()) return it->second;
  uint8_t k = 0;
  if (dynamic_cast<const UiRect*>(&c)) k |= kRect;
  if (dynamic_cast<const UiDrawable*>(&c)) k |= kGraphic;
  if (dynamic_cast<const RectMask*>(&c)) k |= kMask;
  if (dynamic_cast<const Canvas*>(&c)) k |= kCanvas;
  kinds_.emplace(type, k);
  return k;
}

namespace {

struct Walk {
  ComponentKinds& kinds;
  std::vector<CanvasItem>& out;
  std::vector<WatchedNode>& watched;

  // `space` is the rect the node is laid out in; a node without a rect passes it on.
  void Visit(SceneObject& node, const Rect& space, const Mat4& parentMatrix, bool clipped,
             Rect clip, bool isRoot) {
    UiDrawable* drawable = nullptr;
    UiRect* rt = nullptr;
    bool masks = false;
    for (auto& c : node.components()) {
      Component* p = c.get();
      // The kinds are exact for the component's own type, so these casts are safe.
      uint8_t k = kinds.Of(*p);
      if (k & ComponentKinds::kRect) rt = static_cast<UiRect*>(p);
      if ((k & ComponentKinds::kGraphic) && !drawable) drawable = static_cast<UiDrawable*>(p);
      if (k & ComponentKinds::kMask) masks = masks || p->enabled();
      // Leaves before anything of this subtree is laid out, watched or listed. The root is exempt:
      // the caller passes one that is shown.
      if ((k & ComponentKinds::kCanvas) && !isRoot && !p->enabled()) return;
    }
    Rect rect = space;
    if (rt && !isRoot) rect = rt->ApplyLayout(space);
    // After the layout, which may have written both.
    if (!isRoot) {
      watched.push_back({&node.transform, rt, node.transform.version(), rt ? rt->version() : 0ul});
    }
    Mat4 m = isRoot ? parentMatrix : parentMatrix * node.transform.LocalMatrix();
    // The walk only reaches active objects of a shown canvas: enabled is enough.
    if (drawable && drawable->enabled()) out.push_back({drawable, rect, m, clipped, clip});
    // The node's own drawable is already listed with the inherited clip, so a mask cuts its
    // children but not itself. Both clip values are this call's copies, which keeps siblings
    // unaffected.
    if (masks && rt) {
      Rect r = TransformedBounds(m, rect);
      clip = clipped ? clip.Intersect(r) : r;
      clipped = true;
    }
    for (auto& child : node.children()) {
      if (child->activeFlag()) Visit(*child, rect, m, clipped, clip, false);
    }
  }
};

}  // namespace

void PrepareCanvas(Canvas& root, ComponentKinds& kinds, CanvasFrame& out) {
  out.canvas = &root;
  out.items.clear();
  out.watched.clear();
  Walk{kinds, out.items, out.watched}.Visit(root.object(), root.rect(), Mat4(1.0f), false, Rect{},
                                            true);
}

// The watched transforms and rects must still exist here. The root is not among them.
bool SamePlacements(const CanvasFrame& frame) {
  for (const WatchedNode& w : frame.watched) {
    if (w.transform->version() != w.transformVersion) return false;
    if (w.rect && w.rect->version() != w.rectVersion) return false;
  }
  return true;
}

}  // namespace engine
