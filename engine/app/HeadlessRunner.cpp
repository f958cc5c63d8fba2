/*
 * Steps a Scene by a fixed 1/60 s without a window; Run checks for a quit request before it calls
 * the hook, then runs the frame.
 */
#include "engine/app/Runner.h"
#include "engine/core/Scene.h"

namespace engine {

HeadlessRunner::HeadlessRunner(Scene& scene) : scene_(scene) {
  scene_.application().headless = true;
}

void HeadlessRunner::Frame() { scene_.RunFrame(kFrameSeconds); }

long HeadlessRunner::Run(long frames, const FrameHook& beforeFrame) {
  long run = 0;
  while ((frames < 0 || run < frames) && !scene_.application().quitRequested()) {
    if (beforeFrame && !beforeFrame(run)) break;
    Frame();
    ++run;
  }
  return run;
}

}  // namespace engine
