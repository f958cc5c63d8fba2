/*
 * Builds a widget's vertices on demand and keeps them until dirty_ is set or the rect or texture
 * size changes. Both GetMesh forms end in one path: PopulateMesh fills the list, active
 * MeshEffects change it, then the bounds are taken and the rect and texture size are recorded for
 * the next comparison.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/MeshEffect.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Graphic::Awake() {
  if (!object().GetComponent<RectTransform>()) object().AddComponent<RectTransform>();
}

void Graphic::SetColor(Color c) {
  if (c == color_) return;
  color_ = c;
  dirty_ = true;
}

RectTransform* Graphic::rectTransform() const { return object().GetComponent<RectTransform>(); }

const UIVertexList& Graphic::GetMesh() {
  RectTransform* rt = rectTransform();
  return GetMesh(rt ? rt->rect() : Rect{});
}

const UIVertexList& Graphic::GetMesh(const Rect& r) {
  std::shared_ptr<Texture> tex = mainTexture();
  IntRect texSize = tex ? IntRect{0, 0, tex->width(), tex->height()} : IntRect{};
  if (!dirty_ && r == builtRect_ && texSize == builtTexture_) return mesh_;
  mesh_.clear();
  PopulateMesh(mesh_, r);
  for (MeshEffect* effect : object().GetComponents<MeshEffect>()) {
    if (effect->isActiveAndEnabled()) effect->ModifyMesh(mesh_);
  }
  Vec2 lo(0.0f), hi(0.0f);
  // The first vertex seeds both corners, so a mesh from (5, 5) to (9, 9) does not stretch to the
  // origin; an empty mesh gets a zero rect.
  for (size_t i = 0; i < mesh_.size(); ++i) {
    Vec2 p(mesh_[i].position);
    lo = i == 0 ? p : glm::min(lo, p);
    hi = i == 0 ? p : glm::max(hi, p);
  }
  meshBounds_ = Rect::MinMax(lo, hi);
  // The mesh may have baked glyphs and grown the texture: remember the size it was built for.
  tex = mainTexture();
  builtTexture_ = tex ? IntRect{0, 0, tex->width(), tex->height()} : IntRect{};
  builtRect_ = r;
  dirty_ = false;
  return mesh_;
}

}  // namespace engine
