// The floor of the start-up benchmark in the window: the engine's window, GL context and audio
// device with an empty scene, one frame, then a line on standard output as the game prints its
// first state. What this costs, the game cannot go below.
#include <cstdio>

#include "engine/app/Runner.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"

int main() {
  engine::Scene scene;
  engine::WindowedRunner runner;
  if (!runner.Open("empty")) {
    engine::log::Error("{}", runner.error());
    return 1;
  }
  runner.Begin(scene);
  runner.Frame(scene);
  std::printf("{\"empty\":true}\n");
  std::fflush(stdout);
  runner.Show(scene);
  return 0;
}
