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
  bool version = false;
  std::string levelsFile;  // empty: the shipped catalogue
  int level = -1;          // 0..87: start straight in that level (development); -1: the menus
  std::string dataDir;     // empty: $XDG_DATA_HOME/flightline or ~/.local/share/flightline
  bool soundDemo = false;  // the sound testbed instead of the game
  std::string screenshot;  // a PNG of the window after the last frame (60 unless --frames)
  std::string script;      // a script of the automation language (app/console/Script.h)
  int solve = -1;          // 0..87: search for a stroke that clears that level, print it
  std::string solveAll;    // solve every level, each stroke into this directory
  int jobs = 0;            // threads of --solve-all; 0: one a core
  std::string date;        // YYYY-MM-DD: the day whose daily level the start menu offers
  std::string daily;       // YYYY-MM-DD: prove that date's daily level, print it
  std::string dailyBook;   // YYYY-MM-DD: prove dailyBookDays days from that date, print the book
  long dailyBookDays = 0;
  std::string prove;     // a level file or share code to prove clearable
  std::string publish;   // ... to prove and keep among the player's levels
  std::string replay;    // a replay (a script of one attempt, as the game or --solve wrote it)
  bool console = false;  // commands from standard input
  long monkey = 0;       // > 0: that many frames of random play (headless)
  bool stats = false;    // print draw calls, objects and frame time every second
};

struct ParseResult {
  Options options;
  std::string error;  // empty when the line was valid
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string Usage();

}  // namespace app
