#pragma once
// A scripted session: the player's presses, drags and keys as queued input, read from a text
// file, with waits, screenshots and checks. `flightline --script FILE` plays it in the window
// (or headless); the program exits 1 when a check fails. One step a line, '#' starts a comment:
//
//   wait 1.5                      let 1.5 s of frame time pass
//   click StartMenuCanvas/btn_start   press and release a widget, by its path under "UIManager"
//   click /AdsVideoOverlay/btn_close  the same under another root object (a leading "/")
//   path 0.8 10,1.5 10,12         press on the field at world (x, z), drag through the points
//                                 for 0.8 s, release at the last one
//   key back                      the back key (Escape)
//   shot /tmp/menu.png            write the window as a PNG once this frame is drawn
//   expect screen stage           startMenu, inGame, result or stage
//   expect level 1                the current level index
//   expect state 0 2              level 0's state (0 locked, 1 open, 2 cleared)
//   expect quit                   the game has asked to quit
#include <string>
#include <vector>

#include "engine/math/Math.h"

namespace engine {
class Scene;
}

namespace app {

struct ScriptStep {
  enum class Kind { Wait, Click, Path, Key, Shot, Expect };
  Kind kind = Kind::Wait;
  int line = 0;
  float seconds = 0.0f;              // Wait, Path
  std::string text;                  // Click: widget path; Shot: file; Expect: what
  std::vector<engine::Vec2> points;  // Path: world (x, z)
  int a = 0, b = 0;                  // Expect: level / state values
};

struct SessionScript {
  std::string file;
  std::vector<ScriptStep> steps;
};

struct ScriptLoad {
  SessionScript script;
  std::string error;  // "file:line: what" when the file cannot be used
  bool ok() const { return error.empty(); }
};

ScriptLoad LoadSessionScript(const std::string& path);
// Parses the text of a script named `file` (for messages).
ScriptLoad ParseSessionScript(const std::string& text, const std::string& file);

// Plays a script into a game scene, step by step, one call before every frame.
class SessionScriptPlayer {
 public:
  SessionScriptPlayer(engine::Scene& scene, SessionScript script);
  // Queues this frame's input; false once the script has ended (or failed).
  bool BeforeFrame();
  // After the frame is drawn: writes the screenshot the frame was asked for.
  void AfterFrame(bool windowed);
  // Once the game has stopped: runs the checks left (such as "expect quit"); any other step
  // left over fails, since the game ended before it.
  void Finish();
  bool failed() const { return !failure_.empty(); }
  const std::string& failure() const { return failure_; }

 private:
  enum class Outcome { Pending, Done, DoneThisFrame };
  Outcome Run(const ScriptStep& step);
  bool Check(const ScriptStep& step);
  void Fail(const ScriptStep& step, const std::string& what);
  engine::Vec2 WorldToScreen(engine::Vec2 worldXZ) const;
  engine::Vec2 PathPoint(const ScriptStep& step, float t) const;

  engine::Scene& scene_;
  SessionScript script_;
  size_t next_ = 0;
  bool stepStarted_ = false;
  double stepStart_ = 0.0;  // unscaled time at the step's start
  std::string pendingShot_;
  int shotLine_ = 0;
  std::string failure_;
};

}  // namespace app
