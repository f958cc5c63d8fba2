#pragma once
// Carries out scripts on the running game: every command becomes queued input and frames, as
// a player's hand would give them, or a look at the state. The same executor serves tests,
// replays, the console and the soak run; only the frame driver differs.
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "app/console/FrameDriver.h"
#include "app/console/GameState.h"
#include "app/console/Script.h"

namespace engine {
class Scene;
}

namespace app::console {

class Executor {
 public:
  Executor(engine::Scene& scene, FrameDriver& driver);

  // Where `state` prints its lines (standard output unless set).
  void SetOutput(std::FILE* out) { out_ = out; }
  // Called after every frame the executor runs, in the order added.
  void AddFrameObserver(std::function<void()> observer);

  // Carries out one command of `file`; false when it failed, with the reason in failure()
  // ("file:line: what"). A failed expect, a widget that is not there and a game that stopped
  // before the command could run are all failures.
  bool Execute(const Command& command, const std::string& file);
  // The whole script; 0 when it ran to its end, 1 when a command failed (said on stderr).
  int Run(const Script& script);
  // Puts the frame drawn last on the screen (the window shows a frame when the next begins).
  void ShowLastFrame();

  // The state now; `state` also restarts the list of sounds it reports.
  Json PeekState();
  Json TakeState();

  const std::string& failure() const { return failure_; }
  long framesRun() const { return framesRun_; }
  // Runs one frame of the game with nothing queued (the console's idle frames).
  bool IdleFrame() { return Frame(); }

 private:
  bool Frame();
  bool Frames(long count);
  bool Fail(const std::string& what);
  bool PointerFrame(Command::Kind kind, engine::Vec2 screen);
  bool WorldToScreen(engine::Vec2 xz, engine::Vec2& screen);
  bool LauncherOnScreen(engine::Vec2& screen);
  bool Tap(const std::string& name);
  bool Start(long level);
  bool WaitResult(long maxFrames);
  bool Expect(const Command& c);
  bool Screenshot(const std::string& file);
  bool WaitPublish(long maxSeconds);
  bool WaitOnline(long maxSeconds);

  engine::Scene& scene_;
  FrameDriver& driver_;
  std::FILE* out_ = stdout;
  std::vector<std::function<void()>> observers_;
  SoundWatch sounds_;
  std::string where_;  // "file:line: " of the command being carried out
  std::string failure_;
  long framesRun_ = 0;
  bool drawnNotShown_ = false;
};

}  // namespace app::console
