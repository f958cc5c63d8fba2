// flightline: the game's entry point. Parses the command line, builds the scene and hands it
// to the headless or the windowed runner.
#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "engine/app/Runner.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "game/levels/LevelCatalogueLoader.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  app::ParseResult parsed = app::ParseCommandLine(args);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "flightline: %s\n%s", parsed.error.c_str(), app::Usage().c_str());
    return 2;
  }
  const app::Options& options = parsed.options;
  if (options.help) {
    std::fputs(app::Usage().c_str(), stdout);
    return 0;
  }

  game::CatalogueLoad levels = game::LoadLevelCatalogue(
      options.levelsFile.empty() ? game::DefaultLevelCataloguePath() : options.levelsFile);
  if (!levels.ok()) {
    std::fprintf(stderr, "flightline: %s\n", levels.error.c_str());
    return 1;
  }

  engine::Scene scene(options.seed);
  if (options.headless) {
    engine::HeadlessRunner runner(scene);
    runner.Run(options.frames);
    return 0;
  }
  engine::WindowedRunner runner;
  if (!runner.Open("Flightline")) {
    engine::log::Error("{}", runner.error());
    return 1;
  }
  runner.Run(scene, options.frames);
  return 0;
}
