// render_testbed: the render showcase in a window (or headless), to look at and to screenshot.
//   render_testbed [--frames N] [--screenshot FILE] [--headless]
#include <cstdio>

#include "app/CommandLine.h"
#include "engine/app/Runner.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderSystem.h"
#include "testbeds/render/RenderShowcase.h"

int main(int argc, char** argv) {
  app::ParseResult parsed = app::ParseCommandLine({argv + 1, argv + argc});
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "render_testbed: %s\n%s", parsed.error.c_str(), app::Usage().c_str());
    return 2;
  }
  const app::Options& options = parsed.options;
  engine::Scene scene(options.seed);
  testbeds::BuildRenderShowcase(scene);
  auto report = [&] {
    const engine::FrameStats& f = scene.System<engine::RenderSystem>().lastFrame();
    engine::log::Info("last frame: {} draw calls, {} vertices drawn, {} uploaded ({} bytes)",
                      f.drawCalls, f.verticesDrawn, f.verticesUploaded, f.bytesUploaded);
  };
  if (options.headless) {
    engine::HeadlessRunner(scene).Run(options.frames < 0 ? 60 : options.frames);
    report();
    return 0;
  }
  engine::WindowedRunner runner;
  if (!runner.Open("Flightline render testbed")) {
    engine::log::Error("{}", runner.error());
    return 1;
  }
  bool failed = false;
  runner.SetAfterFrame([&](long frame) {
    if (options.screenshot.empty() || frame != options.frames - 1) return;
    std::string error;
    if (!engine::Graphics::SaveScreenshot(options.screenshot, error)) {
      engine::log::Error("screenshot: {}", error);
      failed = true;
    }
  });
  runner.Run(scene, options.frames);
  report();
  return failed ? 1 : 0;
}
