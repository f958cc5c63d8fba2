#pragma once
// Renderers: components that put something on the screen. While enabled and on an active
// object they are known to the scene's RenderSystem, which advances them after OnAfterFrame
// and asks them for their draws once per camera.
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/internal/CameraView.h"
#include "engine/render/internal/GraphicsDevice.h"

namespace engine {

class Camera;
class RenderQueue;
struct Time;

class Renderer : public Component {
 public:
  // The material, shared with every renderer (and template copy) that holds it until one asks
  // for its own copy (ownMaterial).
  std::shared_ptr<Material> material;
  // Draws later among the blended draws: higher numbers on top.
  int sortingOrder = 0;

  // This renderer's own material: a copy of the shared one made on first use, so changing it
  // changes no other renderer. nullptr when there is no shared material to copy.
  Material* ownMaterial();
  // Replaces the material (shared from now on).
  void SetMaterial(std::shared_ptr<Material> m);

  void OnActivate() override;
  void OnDeactivate() override;

  // Called by the render system, once a frame after OnAfterFrame (simulation steps).
  virtual void Advance(const Time& /*time*/) {}
  // Called by the render system for each camera: adds this renderer's draws.
  virtual void Submit(RenderQueue& queue, const CameraView& view) = 0;

 protected:
  Renderer() = default;
  // A copy shares the material until it asks for its own.
  Renderer(const Renderer& other)
      : Component(other), material(other.material), sortingOrder(other.sortingOrder) {}

 private:
  bool ownsMaterial_ = false;
};

}  // namespace engine
