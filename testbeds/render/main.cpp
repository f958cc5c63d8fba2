// render_testbed: the render showcase in a window (or headless), to look at and to screenshot.
//   render_testbed [--frames N] [--screenshot FILE] [--headless]
#include <cstdio>

#include "app/CommandLine.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/render/RenderSystem.h"
#include "testbeds/RunShowcase.h"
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
  return testbeds::RunShowcase(scene, options, "Flightline render testbed", report);
}
