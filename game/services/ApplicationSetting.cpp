/*
 * Applies the fixed window size and frame rate when the component is created.
 */
#include "game/services/ApplicationSetting.h"

#include "engine/core/Scene.h"

namespace game {

void ApplicationSetting::OnCreate() {
  engine::Application& app = scene().application();
  app.SetResolution(kWidth, kHeight, false);
  app.targetFrameRate = kFrameRate;
}

}  // namespace game
