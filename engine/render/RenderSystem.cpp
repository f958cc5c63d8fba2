/*
 * Drives a scene's drawing from three frame phases: simulate the renderers, draw the cameras, then
 * close the frame and work out its cost. Renderers and cameras are held by handle, and takesPart()
 * is asked again at each use, so a listed one may still be skipped. Every camera fills one shared
 * queue, which is cleared first and drawn before the next camera starts. The cost is measured from
 * a snapshot that Render takes, so EndOfFrame has to follow it.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <utility>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace engine {

RenderSystem::RenderSystem(Scene& scene) : scene_(scene) {
  scene.AddStep(FramePhase::AfterFrame, this);
  scene.AddStep(FramePhase::Render, this);
  scene.AddStep(FramePhase::EndOfFrame, this);
}

void RenderSystem::Register(Renderer* renderer) {
  for (auto& h : renderers_) {
    if (h.Get() == renderer) return;
  }
  renderers_.emplace_back(renderer);
}

void RenderSystem::Unregister(Renderer* renderer) {
  // Handles that have gone empty are swept out along with the one asked for.
  std::erase_if(renderers_, [&](const Handle<Renderer>& h) { return !h || h.Get() == renderer; });
}

void RenderSystem::RegisterCamera(Camera* camera) {
  for (auto& h : cameras_) {
    if (h.Get() == camera) return;
  }
  cameras_.emplace_back(camera);
}

void RenderSystem::UnregisterCamera(Camera* camera) {
  std::erase_if(cameras_, [&](const Handle<Camera>& h) { return !h || h.Get() == camera; });
}

// The counter is raised before mixing, because an input of 0 would come out as 0. Every mixing
// step is reversible, so no seed repeats until the 64-bit counter wraps.
uint64_t RenderSystem::NextSeed() {
  // SplitMix64 over a counter: well-spread seeds, the same for every run.
  uint64_t z = (++seeds_) * 0x9E3779B97F4A7C15ull;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

void RenderSystem::Step(FramePhase phase) {
  switch (phase) {
    case FramePhase::AfterFrame:
      Advance();
      break;
    case FramePhase::Render:
      Render();
      break;
    case FramePhase::EndOfFrame:
      // Without a Render this frame, frameStart_ is an older snapshot, so the cost is zero
      // instead. drawing_ is read here before the next line resets it.
      lastFrame_ = drawing_ ? Graphics::Device().stats() - frameStart_ : FrameStats{};
      lastFrameDrawn_ = std::exchange(drawing_, false);
      Graphics::EndFrame();
      break;
    default:
      break;
  }
}

void RenderSystem::Advance() {
  const Time& time = scene_.time();
  // Index loop: a renderer may enable or disable others while it advances.
  for (size_t i = 0; i < renderers_.size(); ++i) {
    Renderer* r = renderers_[i].Get();
    if (r && r->takesPart()) r->Advance(time);
  }
}

// Fills in only what the camera itself decides; RenderCamera adds light and time.
CameraView RenderSystem::ViewOf(const Camera& camera) {
  CameraView v;
  v.camera = &camera;
  const Transform& t = camera.transform();
  v.position = t.position();
  v.forward = t.forward();
  v.orthographic = camera.orthographic;
  v.uniforms.viewProjection = camera.ViewProjectionMatrix();
  v.uniforms.cameraPosition = v.position;
  v.uniforms.cameraRight = t.right();
  v.uniforms.cameraUp = t.up();
  return v;
}

void RenderSystem::Render() {
  GraphicsDevice& device = Graphics::Device();
  frameStart_ = device.stats();
  drawing_ = true;
  // Ascending depth; equal depths in the order the cameras were enabled.
  drawOrder_.clear();
  // Cameras enabled as A, B, C with depths 1, 0, 1 draw as B, A, C.
  for (auto& h : cameras_) {
    if (Camera* c = h.Get(); c && c->takesPart()) drawOrder_.push_back(c);
  }
  std::stable_sort(drawOrder_.begin(), drawOrder_.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  for (Camera* c : drawOrder_) RenderCamera(*c);
  // The UI draws next, on the screen.
  device.SetTarget(nullptr);
}

void RenderSystem::RenderCamera(Camera& camera) {
  GraphicsDevice& device = Graphics::Device();
  CameraView view = ViewOf(camera);
  // Normalised here so the public field may hold any length except zero, which has no direction.
  view.uniforms.lightDirection = glm::normalize(lightDirection);
  view.uniforms.lightColor = lightColor;
  view.uniforms.ambientColor = ambientColor;
  view.uniforms.time = static_cast<float>(scene_.time().time);

  queue_.Clear();
  for (size_t i = 0; i < renderers_.size(); ++i) {
    Renderer* r = renderers_[i].Get();
    if (r && r->takesPart()) r->Submit(queue_, view);
  }

  // A screen size of 0 becomes 1, so no empty image is requested.
  const int width = std::max(1, scene_.application().screenWidth);
  const int height = std::max(1, scene_.application().screenHeight);
  const std::vector<ImageEffect*>& effects = camera.ImageEffects();
  std::shared_ptr<RenderTarget> image;
  if (!effects.empty()) {
    image = Graphics::GetTemporary(width, height, true);
    device.SetTarget(image.get());
  } else {
    device.SetTarget(nullptr);
  }
  // Alpha 0: the scene image carries the glow mask in alpha (see Bloom).
  Color background = camera.backgroundColor;
  background.a = 0.0f;
  device.Clear(camera.clearColor ? std::optional<Color>(background) : std::nullopt, true);
  queue_.Draw(device, view.uniforms);

  // Each effect reads the image so far and writes the next; the last one writes the screen.
  std::shared_ptr<RenderTarget> source = image;
  // With two effects, the first reads the scene image and writes a temporary, and the second reads
  // that and writes the screen (null). A source is given back only after its effect has read it.
  for (size_t i = 0; i < effects.size(); ++i) {
    bool last = i + 1 == effects.size();
    std::shared_ptr<RenderTarget> destination =
        last ? nullptr : Graphics::GetTemporary(width, height, false);
    effects[i]->ApplyImageEffect(*source, destination.get());
    Graphics::ReleaseTemporary(source);
    source = destination;
  }
}

}  // namespace engine
