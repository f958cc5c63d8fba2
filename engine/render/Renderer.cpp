/*
 * Handles a renderer's material, shared until ownMaterial first copies it, and its place in the
 * scene's RenderSystem between OnActivate and OnDeactivate.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Scene.h"
#include "engine/render/RenderSystem.h"

namespace engine {

Material* Renderer::ownMaterial() {
  if (!material) return nullptr;
  if (!ownsMaterial_) {
    material = std::make_shared<Material>(*material);
    ownsMaterial_ = true;
  }
  return material.get();
}

void Renderer::SetMaterial(std::shared_ptr<Material> m) {
  material = std::move(m);
  // The new material may have other holders, so the next ownMaterial must copy again.
  ownsMaterial_ = false;
}

void Renderer::OnActivate() { scene().System<RenderSystem>().Register(this); }

void Renderer::OnDeactivate() {
  if (auto* system = scene().FindSystem<RenderSystem>()) system->Unregister(this);
}

}  // namespace engine
