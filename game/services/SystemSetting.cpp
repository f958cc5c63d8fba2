/*
 * Passes the fixed resolution and frame rate, and later a quit request, to the scene's
 * application.
 */
#include "game/services/SystemSetting.h"

#include "engine/core/Scene.h"

namespace game {

void SystemSetting::OnFirstFrame() {
  engine::Application& app = scene().application();
  app.SetResolution(kWidth, kHeight, true);
  app.targetFrameRate = kFrameRate;
}

void SystemSetting::QuitSystem() { scene().application().Quit(); }

}  // namespace game
