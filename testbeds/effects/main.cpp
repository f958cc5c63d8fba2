// effects_testbed: the visual-effects showcase in a window (or headless), to look at and to
// screenshot.
//   effects_testbed [--glitch | --mobile-glitch] [--frames N] [--screenshot FILE] [--headless]
#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "engine/core/Scene.h"
#include "testbeds/RunShowcase.h"
#include "testbeds/effects/EffectsShowcase.h"

int main(int argc, char** argv) {
  std::vector<std::string> args;
  testbeds::GlitchKind glitch = testbeds::GlitchKind::None;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--glitch")
      glitch = testbeds::GlitchKind::Full;
    else if (a == "--mobile-glitch")
      glitch = testbeds::GlitchKind::Mobile;
    else
      args.push_back(a);
  }
  app::ParseResult parsed = app::ParseCommandLine(args);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "effects_testbed: %s\n  also: --glitch, --mobile-glitch\n%s",
                 parsed.error.c_str(), app::Usage().c_str());
    return 2;
  }
  const app::Options& options = parsed.options;
  engine::Scene scene(options.seed);
  testbeds::BuildEffectsShowcase(scene, glitch);
  return testbeds::RunShowcase(scene, options, "Flightline effects testbed");
}
