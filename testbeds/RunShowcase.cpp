/*
 * Steps a scene that is already built, either headless or in a window, calls the caller's hook
 * once the loop has ended, and turns the outcome into an exit status.
 */
#include "testbeds/RunShowcase.h"

#include "engine/app/Runner.h"
#include "engine/log/Log.h"
#include "engine/render/Graphics.h"

namespace testbeds {

int RunShowcase(engine::Scene& scene, const app::Options& options, const std::string& title,
                const std::function<void()>& afterRun) {
  if (options.headless) {
    engine::HeadlessRunner(scene).Run(options.frames < 0 ? 60 : options.frames);
    if (afterRun) afterRun();
    return 0;
  }
  engine::WindowedRunner runner;
  if (!runner.Open(title)) {
    engine::log::Error("{}", runner.error());
    return 1;
  }
  bool failed = false;
  runner.SetAfterFrame([&](long frame) {
    // Frames count from 0, so a run of 90 is captured after frame 89.
    if (options.screenshot.empty() || frame != options.frames - 1) return;
    std::string error;
    if (!engine::Graphics::SaveScreenshot(options.screenshot, error)) {
      engine::log::Error("screenshot: {}", error);
      // A failed write only sets the flag; the run and `afterRun` still finish first.
      failed = true;
    }
  });
  runner.Run(scene, options.frames);
  if (afterRun) afterRun();
  return failed ? 1 : 0;
}

}  // namespace testbeds
