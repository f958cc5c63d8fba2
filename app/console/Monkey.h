#pragma once
// The soak run: random taps (on shown buttons and anywhere on the field), strokes from the
// launcher and back keys all over the game, carried out by the executor, with the game's
// rules (GameRules) checked after every frame. Never the back key on the start menu, which
// would quit. Now and then, from the start menu, the current level's stored clearing stroke,
// so that clears, next levels and the stage list's later entries come up too.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "app/console/Executor.h"
#include "app/console/GameRules.h"
#include "engine/math/Random.h"

namespace app::console {

struct MonkeyReport {
  long frames = 0;
  int commands = 0;
  int levelsStarted = 0, clears = 0, fails = 0;
  std::string fault;  // the first rule broken or command failed, empty when none
  std::string Summary() const;
};

class Monkey {
 public:
  Monkey(engine::Scene& scene, Executor& executor, uint64_t seed);
  // Plays until `frames` frames have run (the last command may run a few more).
  MonkeyReport Run(long frames);

 private:
  std::vector<Command> Next();
  Command Stroke();
  // The stored clearing stroke of the current level (the hint's), as a whole attempt from
  // the start menu; empty when there is none.
  std::vector<Command> KnownClear();

  engine::Scene& scene_;
  Executor& executor_;
  GameRules rules_;
  engine::Random random_;
};

// --headless --monkey N [--seed S]: the summary on standard output; 1 when a fault was found.
int RunMonkey(engine::Scene& scene, long frames, uint64_t seed);

}  // namespace app::console
