/*
 * Keeps a drawable's quad mesh between frames and remakes it in GetMesh() when the dirty mark, the
 * rect or the texture's size says it is out of date.
 */
#include "engine/ui/UiDrawable.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/MeshEffect.h"
#include "engine/ui/UiRect.h"

namespace engine {

void UiDrawable::OnCreate() {
  if (!object().Find<UiRect>()) object().Add<UiRect>();
}

void UiDrawable::SetColor(Color c) {
  if (c == color_) return;
  color_ = c;
  dirty_ = true;
}

UiRect* UiDrawable::uiRect() const { return object().Find<UiRect>(); }

const UiVertexList& UiDrawable::GetMesh() {
  UiRect* rt = uiRect();
  return GetMesh(rt ? rt->rect() : Rect{});
}

const UiVertexList& UiDrawable::GetMesh(const Rect& r) {
  const std::shared_ptr<Texture>& tex = mainTexture();
  IntRect texSize = tex ? IntRect{0, 0, tex->width(), tex->height()} : IntRect{};
  // When another drawable's text grows a shared texture, the size alone differs, and that is
  // enough to remake this mesh's uvs.
  if (!dirty_ && r == builtRect_ && texSize == builtTexture_) return mesh_;
  mesh_.clear();
  BuildQuads(mesh_, r);
  for (MeshEffect* effect : object().FindAll<MeshEffect>()) {
    if (effect->takesPart()) effect->RewriteVertices(mesh_);
  }
  Vec2 lo(0.0f), hi(0.0f);
  for (size_t i = 0; i < mesh_.size(); ++i) {
    Vec2 p(mesh_[i].position);
    // The first vertex replaces the zeros, so x from 10 to 30 gives a box of 10 to 30, not 0 to
    // 30; an empty mesh keeps a zero box.
    lo = i == 0 ? p : glm::min(lo, p);
    hi = i == 0 ? p : glm::max(hi, p);
  }
  meshBounds_ = Rect::MinMax(lo, hi);
  // The mesh may have baked glyphs and grown the texture: remember the size it was built for.
  const std::shared_ptr<Texture>& grown = mainTexture();
  builtTexture_ = grown ? IntRect{0, 0, grown->width(), grown->height()} : IntRect{};
  builtRect_ = r;
  dirty_ = false;
  ++meshVersion_;
  return mesh_;
}

}  // namespace engine
