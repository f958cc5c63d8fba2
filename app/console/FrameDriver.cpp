/*
 * Advances the game by one headless runner frame per call, until the application has asked to
 * quit.
 */
#include "app/console/FrameDriver.h"

#include "engine/core/Scene.h"

namespace app::console {

HeadlessDriver::HeadlessDriver(engine::Scene& scene) : scene_(scene), runner_(scene) {}

bool HeadlessDriver::RunFrame() {
  if (scene_.application().quitRequested()) return false;
  runner_.Frame();
  return true;
}

}  // namespace app::console
