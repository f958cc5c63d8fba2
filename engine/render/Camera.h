#pragma once
// A camera: projection (orthographic or perspective), the conversions between screen and world,
// and what the renderer needs to draw through it. Screen positions are pixels from the bottom
// left of the drawable, y up; a screen point's z is the distance in front of the camera.
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/math/internal/Ray.h"
#include "engine/render/Color.h"

namespace engine {

class ImageEffect;

class Camera : public Cloneable<Camera> {
 public:
  bool orthographic = true;
  float orthographicSize = 5.0f;  // half the view's height in world units
  float fieldOfView = 60.0f;      // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  Color backgroundColor{0.02f, 0.02f, 0.05f, 1.0f};
  bool clearColor = true;  // false: only the depth is cleared, the image below stays
  float depth = 0.0f;      // cameras draw in ascending depth
  // The camera tagged "MainCamera" is the main one, as the object's tag says.

  // The first enabled camera on an object tagged "MainCamera", or nullptr.
  static Camera* Primary(const Scene& scene);

  float aspect() const;           // width over height of the screen
  Mat4 ViewMatrix() const;        // world to camera space (right-handed, looking down -z)
  Mat4 ProjectionMatrix() const;  // camera space to clip space
  Mat4 ViewProjectionMatrix() const { return ProjectionMatrix() * ViewMatrix(); }

  // Screen (x, y in pixels, z = distance along the view direction) to world.
  Vec3 ScreenToWorld(Vec3 screen) const;
  // World to screen (x, y in pixels, z = distance along the view direction).
  Vec3 WorldToScreen(Vec3 world) const;
  // The ray from the near plane through a screen position.
  Ray ScreenPointToRay(Vec2 screen) const;

  float pixelWidth() const;
  float pixelHeight() const;

  // The full-screen effects the camera's image passes through: the enabled ImageEffect
  // components on its object, in component order. Looked up again only when components,
  // activations or switches changed somewhere in the scene.
  const std::vector<ImageEffect*>& ImageEffects() const;

  // An enabled camera is known to the scene's renderer, so it clears and draws even with
  // nothing in view.
  void OnActivate() override;
  void OnDeactivate() override;

 private:
  // The last ImageEffects(): its components stay while the epochs they were found at stand.
  struct KeptEffects {
    unsigned long hierarchyEpoch = 0, switchEpoch = 0;  // 0: none kept
    std::vector<ImageEffect*> effects;
    KeptEffects() = default;
    // A copy has components of its own to find.
    KeptEffects(const KeptEffects&) {}
    KeptEffects& operator=(const KeptEffects&) { return *this; }
  };
  mutable KeptEffects kept_;
};

}  // namespace engine
