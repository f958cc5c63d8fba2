#pragma once
// The scene's renderer. After OnAfterFrame it advances the renderers that simulate (particles,
// trails); in the Render phase it draws every enabled camera in ascending depth: clear, opaque
// meshes, blended meshes, trails and particles, then the camera's image effects. It leaves the
// screen as the target for the UI, which draws in the Overlay phase. Works the same on the null
// device, where nothing reaches a GPU but every draw is counted.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/SceneSystem.h"
#include "engine/render/internal/CameraView.h"
#include "engine/render/internal/GraphicsDevice.h"
#include "engine/render/internal/RenderQueue.h"

namespace engine {

class Camera;
class ImageEffect;
class Renderer;
class Scene;

class RenderSystem : public SceneSystem {
 public:
  explicit RenderSystem(Scene& scene);
  void Step(FramePhase phase) override;

  void Register(Renderer* renderer);
  void Unregister(Renderer* renderer);
  int rendererCount() const { return static_cast<int>(renderers_.size()); }
  void RegisterCamera(Camera* camera);
  void UnregisterCamera(Camera* camera);
  // The cameras taking part (enabled, on an active object), in the order they joined.
  const std::vector<Handle<Camera>>& cameras() const { return cameras_; }

  // The light every lit shader gets (direction the light travels, colour, ambient).
  Vec3 lightDirection{0.3f, -1.0f, 0.2f};
  Color lightColor{1.0f, 1.0f, 1.0f, 1.0f};
  Color ambientColor{0.35f, 0.35f, 0.4f, 1.0f};

  // What the last complete frame cost: draw calls, vertices, uploads (UI overlay included);
  // nothing for a frame that was not drawn (a window catching up).
  const FrameStats& lastFrame() const { return lastFrame_; }
  bool lastFrameDrawn() const { return lastFrameDrawn_; }

  // A fresh random seed for a particle system, the same sequence on every run of a scene.
  uint64_t NextSeed();

  // The camera's view values for the current screen.
  static CameraView ViewOf(const Camera& camera);

 private:
  void Advance();
  void Render();
  void RenderCamera(Camera& camera);

  Scene& scene_;
  std::vector<Handle<Renderer>> renderers_;
  std::vector<Handle<Camera>> cameras_;
  std::vector<Camera*> drawOrder_;
  RenderQueue queue_;
  FrameStats frameStart_;
  FrameStats lastFrame_;
  bool drawing_ = false;  // this frame has had its Render phase
  bool lastFrameDrawn_ = false;
  uint64_t seeds_ = 0;
};

}  // namespace engine
