// What an edit of a header costs: the objects of this build that depend on it (read from
// ninja's dependency log, so the build must have run once). The time to rebuild them is the
// count times a compile's time on the machine at hand; the count is what the layout of the
// headers decides. The headers counted: the two hubs (the component interface and the flow
// controller), the math every file reaches, the scene every component reaches, and the
// screens' controller, which the play once reached up to.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <set>
#include <string>

namespace {

// Objects whose recorded dependencies name `header`.
long Dependents(const std::string& header) {
  std::string command = "ninja -C \"" FLIGHTLINE_BUILD_DIR "\" -t deps 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return -1;
  std::set<std::string> objects;
  std::string object, line;
  char buffer[4096];
  while (fgets(buffer, sizeof buffer, pipe)) {
    line = buffer;
    if (!line.empty() && line[0] != ' ' && line.find(": #deps") != std::string::npos) {
      object = line.substr(0, line.find(':'));
    } else if (line.find(header) != std::string::npos) {
      objects.insert(object);
    }
  }
  pclose(pipe);
  return static_cast<long>(objects.size());
}

void HeaderDependents(benchmark::State& state, const char* header) {
  long count = 0;
  for (auto _ : state) count = Dependents(header);
  if (count <= 0) state.SkipWithError("no dependency log: build first");
  state.counters["objects"] = static_cast<double>(count);
}
BENCHMARK_CAPTURE(HeaderDependents, Component, "engine/core/Component.h")->Iterations(1);
BENCHMARK_CAPTURE(HeaderDependents, GameManager, "game/flow/GameManager.h")->Iterations(1);
BENCHMARK_CAPTURE(HeaderDependents, Math, "engine/math/Math.h")->Iterations(1);
BENCHMARK_CAPTURE(HeaderDependents, Scene, "engine/core/Scene.h")->Iterations(1);
BENCHMARK_CAPTURE(HeaderDependents, UIManager, "game/ui/UIManager.h")->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
