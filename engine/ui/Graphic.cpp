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
  Rect r = rt ? rt->rect() : Rect{};
  std::shared_ptr<Bitmap> tex = mainTexture();
  IntRect texSize = tex ? IntRect{0, 0, tex->width, tex->height} : IntRect{};
  if (!dirty_ && r == builtRect_ && texSize == builtTexture_) return mesh_;
  mesh_.clear();
  PopulateMesh(mesh_, r);
  for (MeshEffect* effect : object().GetComponents<MeshEffect>()) {
    if (effect->isActiveAndEnabled()) effect->ModifyMesh(mesh_);
  }
  // The mesh may have baked glyphs and grown the texture: remember the size it was built for.
  tex = mainTexture();
  builtTexture_ = tex ? IntRect{0, 0, tex->width, tex->height} : IntRect{};
  builtRect_ = r;
  dirty_ = false;
  return mesh_;
}

}  // namespace engine
