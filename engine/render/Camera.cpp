#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Scene.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/RenderSystem.h"

namespace engine {

Camera* Camera::Primary(const Scene& scene) {
  // The cameras taking part are registered: one main camera among them is the answer without
  // a search of the whole scene; with several, the first in the hierarchy is.
  if (const auto* render = scene.FindSystem<RenderSystem>()) {
    Camera* only = nullptr;
    int found = 0;
    for (const Handle<Camera>& h : render->cameras()) {
      Camera* c = h.Get();
      if (c && c->takesPart() && c->object().tag == "MainCamera") {
        only = c;
        ++found;
      }
    }
    if (found <= 1) return only;
  }
  for (Camera* c : scene.FindComponents<Camera>()) {
    if (c->enabled() && c->object().tag == "MainCamera") return c;
  }
  return nullptr;
}

float Camera::pixelWidth() const {
  return static_cast<float>(const_cast<Scene&>(scene()).application().screenWidth);
}
float Camera::pixelHeight() const {
  return static_cast<float>(const_cast<Scene&>(scene()).application().screenHeight);
}
float Camera::aspect() const { return pixelWidth() / std::max(1.0f, pixelHeight()); }

Mat4 Camera::ViewMatrix() const {
  // The scene is authored left-handed with +z forward; GL camera space looks down -z, so the
  // camera's z axis is flipped on the way in.
  Mat4 world =
      glm::translate(Mat4(1.0f), transform().position()) * glm::mat4_cast(transform().rotation());
  Mat4 flip = glm::scale(Mat4(1.0f), Vec3(1, 1, -1));
  return flip * glm::inverse(world);
}

Mat4 Camera::ProjectionMatrix() const {
  float a = aspect();
  if (orthographic) {
    float h = orthographicSize, w = orthographicSize * a;
    return glm::ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
  }
  return glm::perspective(fieldOfView * kDeg2Rad, a, nearClipPlane, farClipPlane);
}

Vec3 Camera::ScreenToWorld(Vec3 screen) const {
  float nx = screen.x / pixelWidth() * 2.0f - 1.0f;
  float ny = screen.y / pixelHeight() * 2.0f - 1.0f;
  // Camera-space point at distance z in front (camera space looks down -z).
  Vec3 local;
  if (orthographic) {
    local = {nx * orthographicSize * aspect(), ny * orthographicSize, -screen.z};
  } else {
    float t = std::tan(fieldOfView * kDeg2Rad * 0.5f);
    local = {nx * t * aspect() * screen.z, ny * t * screen.z, -screen.z};
  }
  return Vec3(glm::inverse(ViewMatrix()) * Vec4(local, 1.0f));
}

Vec3 Camera::WorldToScreen(Vec3 world) const {
  Vec4 view = ViewMatrix() * Vec4(world, 1.0f);
  Vec4 clip = ProjectionMatrix() * view;
  Vec3 ndc = Vec3(clip) / (clip.w == 0.0f ? 1.0f : clip.w);
  return {(ndc.x + 1.0f) * 0.5f * pixelWidth(), (ndc.y + 1.0f) * 0.5f * pixelHeight(), -view.z};
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
  Vec3 nearPoint = ScreenToWorld({screen.x, screen.y, nearClipPlane});
  Vec3 farPoint =
      ScreenToWorld({screen.x, screen.y, orthographic ? farClipPlane : nearClipPlane + 1.0f});
  return {nearPoint, glm::normalize(farPoint - nearPoint)};
}

const std::vector<ImageEffect*>& Camera::ImageEffects() const {
  const Scene& s = scene();
  if (kept_.hierarchyEpoch == s.hierarchyEpoch() && kept_.switchEpoch == s.switchEpoch()) {
    return kept_.effects;
  }
  kept_.effects.clear();
  for (ImageEffect* e : object().FindAll<ImageEffect>()) {
    if (e->enabled()) kept_.effects.push_back(e);
  }
  kept_.hierarchyEpoch = s.hierarchyEpoch();
  kept_.switchEpoch = s.switchEpoch();
  return kept_.effects;
}

void Camera::OnActivate() { scene().System<RenderSystem>().RegisterCamera(this); }

void Camera::OnDeactivate() {
  if (auto* system = scene().FindSystem<RenderSystem>()) system->UnregisterCamera(this);
}

}  // namespace engine
