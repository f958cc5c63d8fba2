/*
 * Holds the options and keys as constant rows of text and counts; nothing is parsed or bound here.
 * ParseCommandLine finds a row with FindOption and reads its valueCount and needs, while Usage and
 * the manual page walk OptionTable() and KeyTable() from front to back. The rows live as long as
 * the program, so the spans and pointers given out stay valid and need no owner. Adding an option
 * takes a row here and a branch in ParseCommandLine.
 */
#include "app/OptionTable.h"

#include <array>

namespace app {

namespace {

// Row order is the order of --help and of the manual page. valueCount must agree with needs:
// --daily-book has 2 and describes both its date and its number of days, while a switch has 0 and
// an empty needs, whose null pointers are not read. Limits such as 0 to 87 or 1 to 3660 are plain
// words here and are enforced by numbers in ParseCommandLine, so a change belongs in both places.
// Adjacent string pieces join without a gap, hence the space that ends each unfinished piece.
constexpr std::array kOptionRows = {
    OptionInfo{"--headless", nullptr, "", 0, {}, "run without a window, a fixed 1/60 s a frame"},
    OptionInfo{"--frames", nullptr, "N", 1, {"a number of frames"}, "run N frames, then exit"},
    OptionInfo{"--seed", nullptr, "N", 1, {"a number"}, "seed of the random source (default 1)"},
    OptionInfo{"--levels",
               nullptr,
               "FILE",
               1,
               {"a level catalogue file"},
               "play the level catalogue FILE (in the format of assets/levels/catalogue.txt) "
               "instead of the shipped one; a fault names its line and field"},
    OptionInfo{"--level",
               nullptr,
               "N",
               1,
               {"a level from 0 to 87"},
               "start straight in level N (0 to 87), for development"},
    OptionInfo{"--data-dir",
               nullptr,
               "DIR",
               1,
               {"a directory"},
               "keep progress and settings in DIR (default $XDG_DATA_HOME/flightline or "
               "~/.local/share/flightline); scripts, replays, the console and the monkey keep "
               "no progress without it"},
    OptionInfo{"--sound-demo",
               nullptr,
               "",
               0,
               {},
               "the sound testbed: every effect, the music, mutes and volumes"},
    OptionInfo{"--screenshot",
               nullptr,
               "FILE",
               1,
               {"a PNG file to write"},
               "render the frames (60 unless --frames), then write the window as a PNG to FILE "
               "and exit"},
    OptionInfo{"--script",
               nullptr,
               "FILE",
               1,
               {"a script file"},
               "carry out the script FILE (taps, keys, strokes, frames, checks); exit 1 when a "
               "check fails, 2 when FILE is invalid"},
    OptionInfo{"--date",
               nullptr,
               "DATE",
               1,
               {"a date like 2027-01-31"},
               "offer the daily level of DATE (YYYY-MM-DD) on the start menu instead of today's"},
    OptionInfo{"--daily",
               nullptr,
               "DATE",
               1,
               {"a date like 2027-01-31"},
               "prove the daily level of DATE (YYYY-MM-DD): print its level, its share code and "
               "the stroke that clears it as a replay"},
    OptionInfo{"--daily-book",
               nullptr,
               "DATE N",
               2,
               {"a date like 2027-01-31", "a number of days"},
               "prove the daily levels of N days (1 to 3660) from DATE; print them as lines of "
               "assets/daily/book.txt"},
    OptionInfo{"--prove",
               nullptr,
               "FILE",
               1,
               {"a level file"},
               "prove the level in FILE (its target lines, or a share code FL1 ...) clearable: "
               "print the stroke as a replay; exit 1 when none is found within 20 s, as in the "
               "editor, 2 for a bad file or code"},
    OptionInfo{"--publish",
               nullptr,
               "FILE",
               1,
               {"a level file"},
               "prove it and keep it among the player's levels in the data directory with its "
               "proof (a draft, exit 1, when unproven)"},
    OptionInfo{"--solve",
               nullptr,
               "N",
               1,
               {"a level from 0 to 87"},
               "search for a stroke that clears level N; prints it as a replay"},
    OptionInfo{"--solve-all",
               nullptr,
               "DIR",
               1,
               {"a directory for the strokes"},
               "solve every level in this process, on every core, replay each stroke found and "
               "write it to DIR/level_NN.txt; exit 1 unless every level is cleared"},
    OptionInfo{"--jobs",
               nullptr,
               "N",
               1,
               {"a number of threads"},
               "with --solve-all: solve on N threads (1 to 1024; default one a core)"},
    OptionInfo{"--replay",
               nullptr,
               "FILE",
               1,
               {"a replay file"},
               "play a replay (an attempt the game recorded, or what --solve prints); headless, "
               "print the state at its end"},
    OptionInfo{
        "--console", nullptr, "", 0, {}, "read script commands from standard input as they come"},
    OptionInfo{"--monkey",
               nullptr,
               "N",
               1,
               {"a number of frames"},
               "with --headless: N frames of random taps, strokes and back keys, checking the "
               "game's rules; a summary at the end"},
    OptionInfo{
        "--stats", nullptr, "", 0, {}, "print draw calls, objects and frame time every second"},
    OptionInfo{"--version", nullptr, "", 0, {}, "print the name, the version and the licence"},
    OptionInfo{"--help", "-h", "", 0, {}, "list the options and the keys"},
};

// The rows only describe the keys for --help and the manual page; adding one binds nothing. F3,
// for instance, is acted on in StatsOverlay::OnFrame. The order is display order here too, and the
// key text becomes the left column of the help.
constexpr std::array kKeyRows = {
    KeyInfo{"mouse", "the finger: press the launcher, draw the path, tap the buttons"},
    KeyInfo{"Escape", "back: out of a level, out of a screen"},
    KeyInfo{"Enter",
            "the screen's main button: start, next, or retry after a fail; in the "
            "stage list, open the level in focus"},
    KeyInfo{"R", "retry, on the result screen"},
    KeyInfo{"arrow keys", "move the focus through the stage list"},
    KeyInfo{"F11", "full screen on and off"},
    KeyInfo{"F3", "the frame's costs (draw calls, objects, frame time)"},
};

}  // namespace

// A view of the array, not a copy, so a new row reaches its readers without a count to update.
std::span<const OptionInfo> OptionTable() { return kOptionRows; }

std::span<const KeyInfo> KeyTable() { return kKeyRows; }

// Walks the rows from the front and returns the first match, so a name or alias used twice would
// hide the later row. The spelling must be exact: --frame does not find --frames, and a value
// attached by an equals sign has to be cut off first, as ParseCommandLine does.
const OptionInfo* FindOption(std::string_view name) {
  for (const OptionInfo& option : kOptionRows) {
    // alias is null in rows with one spelling, and comparing a string_view with a null pointer
    // would read through it, so the pointer is tested first.
    if (name == option.name || (option.alias && name == option.alias)) return &option;
  }
  return nullptr;
}

}  // namespace app
