#pragma once
// One attempt at a level, frame for frame: the level, the frames waited after its start, the
// press on the launcher, one finger position a frame (world x, z on the play plane) and the
// release at the last one. Written and read as a replay, a script of the automation console
// (app/console/Script.h) of this one shape:
//
//   start 12          level 12 from the start menu, to the end of its fade
//   frames 37         37 frames without touching anything
//   press launcher    press on the launcher: a frame
//   move 10.5 4.25    the finger at world (10.5, 4.25): a frame, one recorded point
//   release           lift the finger where it is: a frame; the arrow flies
//   wait-result       frames until the result screen shows
//   expect result clear
//
// RunAttempt plays it in a fresh headless game scene built as the program builds it, through
// the console's executor.
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "game/levels/LevelCatalogue.h"

namespace app::solver {

struct Attempt {
  int level = 0;
  int waitFrames = 0;
  std::vector<engine::Vec2> points;  // world (x, z), one a frame after the press
};

struct Outcome {
  bool shown = false;     // a result came within the frame limit
  bool cleared = false;   // ... and it was the cleared one
  int frames = 0;         // frames from the start to the result
  int recorded = 0;       // points the launcher recorded (should equal the moves)
  int targetsLeft = 0;    // direct children of the enemy group when the result came
  bool exploded = false;  // the arrow was blown up
  float budgetLeft = 0;   // the time budget left when the arrow was released
  std::string Describe() const;
};

// The replay text; `comment` lines (without '#') go first.
std::string FormatReplay(const Attempt& attempt, const std::vector<std::string>& comment = {});

struct ReplayLoad {
  Attempt attempt;
  bool expectsCleared = false;
  std::string error;  // "file:line: what"
  bool ok() const { return error.empty(); }
};
ReplayLoad ParseReplay(const std::string& text, const std::string& file);
ReplayLoad LoadReplay(const std::string& path);

// Plays the attempt in a new headless game scene of `catalogue`.
Outcome RunAttempt(const Attempt& attempt, std::shared_ptr<const game::LevelCatalogue> catalogue);

inline constexpr int kResultFrameLimit = 900;

}  // namespace app::solver
