#include "engine/render/Renderer.h"

#include "engine/core/Scene.h"
#include "engine/render/RenderSystem.h"

namespace engine {

Material* Renderer::material() {
  if (!sharedMaterial) return nullptr;
  if (!ownsMaterial_) {
    sharedMaterial = std::make_shared<Material>(*sharedMaterial);
    ownsMaterial_ = true;
  }
  return sharedMaterial.get();
}

void Renderer::SetMaterial(std::shared_ptr<Material> m) {
  sharedMaterial = std::move(m);
  ownsMaterial_ = false;
}

void Renderer::OnEnable() { scene().System<RenderSystem>().Register(this); }

void Renderer::OnDisable() {
  if (auto* system = scene().FindSystem<RenderSystem>()) system->Unregister(this);
}

}  // namespace engine
