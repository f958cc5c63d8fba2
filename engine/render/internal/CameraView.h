#pragma once
// What a renderer needs to know about the camera it is drawn for.
#include "engine/math/Math.h"
#include "engine/render/internal/GraphicsDevice.h"

namespace engine {

class Camera;

struct CameraView {
  const Camera* camera = nullptr;
  ViewUniforms uniforms;
  Vec3 position{0.0f};
  Vec3 forward{0, 0, 1};  // world direction the camera looks along
  bool orthographic = true;
};

}  // namespace engine
