#pragma once
// The program's command line.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
  bool headless = false;
  long frames = -1;  // -1: until the game quits or the window closes
  uint64_t seed = 1;
  bool help = false;
  std::string levelsFile;  // empty: the shipped catalogue
  int level = -1;          // 0..87: start straight in that level (development); -1: the menus
  std::string dataDir;     // empty: $XDG_DATA_HOME/flightline or ~/.local/share/flightline
  bool soundDemo = false;  // the sound testbed instead of the game
  std::string screenshot;  // a PNG of the window after the last frame (60 unless --frames)
  std::string script;      // a scripted session to play (see SessionScript.h)
  int solve = -1;          // 0..87: search for a stroke that clears that level, print it
  std::string replay;      // a replay to play headless (app/solver/Attempt.h)
};

struct ParseResult {
  Options options;
  std::string error;  // empty when the line was valid
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string Usage();

}  // namespace app
