#pragma once
// The automation language: end-to-end tests, replays and the debugging console are all scripts
// of it. One command a line; '#' starts a comment (except inside a quoted text):
//
//   frames N              run N frames
//   tap NAME              click the centre of the shown widget NAME (a name, or the end of its
//                         path such as level_3/btn_select): press next frame, release after
//   key back              the back key goes down in the next frame
//   key NAME              ... or another key: enter, r, up, down, left, right
//   press launcher        the pointer goes down on the launcher's centre (one frame)
//   press X Z             ... on the world point (X, 0.5, Z) of the play plane (one frame)
//   move X Z              the pointer moves there (one frame)
//   release               the pointer goes up where it is (one frame)
//   stroke X,Z X,Z ...    press launcher, one move a frame through the points, release
//   start N               from the start menu: level index N, the start button, until the
//                         fade has ended
//   wait-result [MAX]     frames until the result screen shows (at most MAX, default 1200)
//   state                 print the game's state as one line of JSON
//   expect PATH VALUE     the state value at PATH (menu, levelData.5, arrow.active) is VALUE
//   screenshot FILE       in the window, a PNG of the frame drawn last
//   clipboard "TEXT"      the clipboard holds TEXT (quoted: a code's '#' is no comment)
//   wait-publish [MAX]    frames until the editor's solver has answered (at most MAX seconds
//                         of real time, default 600); headless frames then pace themselves;
//                         in the page, whose solver answers between frames, it fails while
//                         the solver is at work (poll the state's editor.proving there)
//   wait-online [MAX]     frames until the online layer is idle: no request under way and
//                         nothing of its outbox due (at most MAX seconds, default 30)
//                         (a sanitizer's build waits ten times MAX for either)
//
// Parsing checks everything that can be checked without the game (numbers and their ranges,
// state paths), so a bad script is refused before anything runs.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"
#include "game/levels/ReplayLine.h"

namespace app::console {

// JSON that keeps its members in the order they were set (the state prints as listed).
using Json = nlohmann::ordered_json;

inline constexpr long kMaxFrames = 10'000'000;  // frames N, wait-result MAX
inline constexpr long kDefaultResultFrames = 1200;
inline constexpr long kDefaultPublishSeconds = 600;
inline constexpr long kMaxPublishSeconds = 86400;
inline constexpr long kDefaultOnlineSeconds = 30;
inline constexpr float kMaxCoordinate = game::replay::kMaxCoordinate;
inline constexpr size_t kMaxScriptBytes = 16u << 20;

struct Command {
  enum class Kind {
    Frames,
    Tap,
    KeyBack,
    Key,
    PressLauncher,
    Press,
    Move,
    Release,
    Stroke,
    Start,
    WaitResult,
    State,
    Expect,
    Screenshot,
    Clipboard,
    WaitPublish,
    WaitOnline
  };
  Kind kind = Kind::Frames;
  int line = 0;
  long count = 0;    // Frames: N; Start: the level; WaitResult: MAX; WaitPublish, WaitOnline: s
  std::string text;  // Tap: widget; Key: its name; Screenshot: file; Expect: the path;
                     // Clipboard: the text
  engine::Vec2 point{0.0f};          // Press, Move: world (x, z)
  std::vector<engine::Vec2> points;  // Stroke: world (x, z)
  std::vector<std::string> path;     // Expect: the path's parts
  Json value;                        // Expect

  // Whether the command runs frames (every one but state, expect, screenshot and clipboard).
  bool TakesFrames() const;
  // A command of `kind` with its count (frames, level or most frames) and no line.
  static Command Of(Kind kind, long count = 0) {
    Command c;
    c.kind = kind;
    c.count = count;
    return c;
  }
};

struct Script {
  std::string file;  // for messages
  std::vector<Command> commands;
};

struct ScriptParse {
  Script script;
  std::string error;  // "file:line: what is wrong"; empty when the script is usable
  bool ok() const { return error.empty(); }
};

// Parses the text of a script called `file`; on the first fault the whole script is refused.
ScriptParse ParseScript(std::string_view text, const std::string& file);
ScriptParse LoadScript(const std::string& path);
// One command from a line of text (the console's input); `number` names the line.
ScriptParse ParseLine(std::string_view line, const std::string& file, int number);

// The keys a script may press besides back, by the name `key` takes.
inline constexpr const char* kKeyNames[] = {"enter", "r", "up", "down", "left", "right"};

// The script as text that parses back to the same commands, one a line.
std::string FormatScript(const Script& script);
std::string FormatCommand(const Command& command);
// A world coordinate as text that reads back as the same float.
std::string FormatCoordinate(float v);

}  // namespace app::console
