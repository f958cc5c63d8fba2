#include "engine/ui/CanvasItems.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

Rect Bounds(const Mat4& m, const Rect& r) {
  Vec2 lo(1e30f), hi(-1e30f);
  for (Vec2 corner : {r.min(), r.max(), Vec2(r.xMin(), r.yMax()), Vec2(r.xMax(), r.yMin())}) {
    Vec2 p(m * Vec4(corner, 0.0f, 1.0f));
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return Rect::MinMax(lo, hi);
}

void Visit(SceneObject& node, const Mat4& m, bool clipped, Rect clip, bool isRoot,
           std::vector<CanvasItem>& out) {
  if (!isRoot) {
    if (const Canvas* nested = node.GetComponent<Canvas>(); nested && !nested->enabled()) return;
  }
  Graphic* g = node.GetComponent<Graphic>();
  if (g && g->isActiveAndEnabled()) out.push_back({g, m, clipped, clip});
  if (const RectMask* mask = node.GetComponent<RectMask>(); mask && mask->enabled()) {
    if (const RectTransform* rt = node.GetComponent<RectTransform>()) {
      Rect r = Bounds(m, rt->rect());
      clip = clipped ? clip.Intersect(r) : r;
      clipped = true;
    }
  }
  for (auto& child : node.children()) {
    if (!child->activeSelf()) continue;
    Visit(*child, m * child->transform.LocalMatrix(), clipped, clip, false, out);
  }
}

}  // namespace

void CollectCanvasItems(Canvas& root, std::vector<CanvasItem>& out) {
  Visit(root.object(), Mat4(1.0f), false, Rect{}, true, out);
}

}  // namespace engine
