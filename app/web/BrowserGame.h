#pragma once
// The game as the page runs it: the same scene, catalogue and store as the desktop program,
// in the page's canvas, one frame of the game per animation frame of the page at the fixed
// step. The page's script reaches it through PageBridge.cpp.
#include <memory>
#include <string>
#include <string_view>

#include "app/console/Executor.h"
#include "app/console/FrameDriver.h"
#include "app/web/WorkerProver.h"
#include "engine/app/Runner.h"
#include "engine/core/Scene.h"
#include "game/levels/LevelCatalogue.h"
#include "game/scene/GameScene.h"

namespace app::web {

// Frames for the automation language in the page: run and drawn as fast as they go (the page
// shows the last one when the script is done).
class PageDriver : public console::FrameDriver {
 public:
  PageDriver(engine::Scene& scene, engine::WindowedRunner& runner)
      : scene_(scene), runner_(runner) {}
  bool RunFrame() override { return runner_.Frame(scene_); }
  void Show() override { runner_.Present(); }
  bool windowed() const override { return true; }

 private:
  engine::Scene& scene_;
  engine::WindowedRunner& runner_;
};

struct ScriptRun {
  bool ok = true;
  std::string printed;  // what the commands printed (state lines)
  std::string error;    // "page:line: what" when a line was refused or a command failed
};

// A place on the canvas, in CSS pixels from its top left corner; for a widget also the size
// of its target (every part of it that takes the pointer).
struct PagePoint {
  bool ok = true;
  float x = 0.0f, y = 0.0f;
  std::string error;
  float width = 0.0f, height = 0.0f;
};

class BrowserGame {
 public:
  // The progress lives in `dataDir`, which the page keeps in the browser's storage.
  BrowserGame(std::shared_ptr<const game::LevelCatalogue> levels, const std::string& dataDir);
  BrowserGame(const BrowserGame&) = delete;
  BrowserGame& operator=(const BrowserGame&) = delete;

  // Opens the canvas; false with the reason in error.
  bool Open(std::string& error);
  // One animation frame of the page: a frame of the game once a step is due (several steps
  // for it when drawing falls behind, a few at most). False once the game quit.
  bool Tick(double nowSeconds);
  // Lines of the automation language, carried out now; the game's own pointer is set aside
  // while they run.
  ScriptRun Run(std::string_view text);
  // The browser's back gesture: the game's back key.
  void Back();
  // Where a finger would touch `what`: a shown widget's name (as `tap` takes it), "launcher",
  // or a world point "X Z" of the play plane (as `press` takes it). Lets a test touch the
  // canvas as a player would.
  PagePoint Locate(std::string_view what);
  // The worker's answer to the editor's proof `id` (WorkerProver::Answer).
  void Proved(int id, const std::string& json) { prover_.Answer(id, json); }
  // The page has mounted files under /assets after the start (its music).
  void AssetsArrived();
  // The browser did not give back the kept progress (`unread`) or refused to keep a save.
  void ProgressNotKept(bool unread);
  // The page has read the system clipboard (or the text the player pasted into its field).
  void ClipboardRead(const std::string& text);

 private:
  engine::Scene scene_;
  game::GameScene game_;
  engine::WindowedRunner runner_;
  PageDriver driver_{scene_, runner_};
  WorkerProver prover_;                          // the editor's solver, on the page's worker
  std::unique_ptr<console::Executor> executor_;  // made at the first script
  double due_ = -1.0;  // when the next frame of the game is due (seconds); -1: at once
};

}  // namespace app::web
