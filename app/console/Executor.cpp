/*
 * Carries out script commands one at a time against a running scene, by queueing input and running
 * frames. Run passes each command to Execute, which picks a helper; the helpers that advance the
 * game do so through Frame, the one place that calls the driver's RunFrame. A false return means
 * stop: Fail has then put the reason in failure_, and callers pass the false up. A drawn frame is
 * held back unshown until the next Frame or ShowLastFrame, which gives Screenshot its chance in
 * between.
 */
#include "app/console/Executor.h"

#include <chrono>
#include <thread>

#include "app/console/StatePaths.h"
#include "app/console/Widgets.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/platform/Clipboard.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Image.h"
#include "game/editor/EditorScreen.h"
#include "game/online/OnlineService.h"
#include "game/play/PlayState.h"
#include "game/play/Player.h"
#include "game/progress/DataManager.h"
#include "game/ui/UIManager.h"

namespace app::console {

namespace {

// The engine's key for a name the parser accepted.
engine::Key KeyNamed(const std::string& name) {
  if (name == "enter") return engine::Key::Enter;
  if (name == "r") return engine::Key::R;
  if (name == "up") return engine::Key::Up;
  if (name == "down") return engine::Key::Down;
  if (name == "left") return engine::Key::Left;
  if (name == "right") return engine::Key::Right;
  // Back is also the answer for a name not listed above, so a key added to the parser needs its
  // own line here.
  return engine::Key::Back;
}

using Kind = Command::Kind;

// A click during the lock is dropped; `start` waits for the lock as a player would, and for
// the level's fade, but never for ever.
constexpr int kLockFrames = 120;
constexpr int kStartFrames = 600;

bool Fading(game::UIManager* ui) {
  // A missing screen manager or fade image counts as no fade, so the waits below do not wait for
  // it.
  return ui && ui->img_fade && ui->img_fade->object().activeInTree();
}

std::string Shown(engine::Scene& scene) {
  std::string menu = MenuName(scene);
  return menu.empty() ? "no screens" : menu;
}

// The waits' limits are real time: a sanitizer's build runs the solver and the online layer many
// times slower, so its scripts wait as many times longer for the same answers.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr long kWaitScale = 10;
#else
constexpr long kWaitScale = 1;
#endif

}  // namespace

Executor::Executor(engine::Scene& scene, FrameDriver& driver) : scene_(scene), driver_(driver) {}

void Executor::AddFrameObserver(std::function<void()> observer) {
  observers_.push_back(std::move(observer));
}

// Returns false so that a caller can fail and return in one statement. where_ is the file and line
// prefix that Execute sets.
bool Executor::Fail(const std::string& what) {
  failure_ = where_ + what;
  return false;
}

bool Executor::Frame() {
  // The previous frame is shown only now, once the commands between the two frames have had their
  // turn.
  if (drawnNotShown_) driver_.Show();
  drawnNotShown_ = false;
  if (!driver_.RunFrame()) {
    // A frame that did not run is not counted, and neither the sounds nor the observers see it.
    return Fail(scene_.application().quitRequested() ? "the game has quit"
                                                     : "the window was closed");
  }
  drawnNotShown_ = true;
  ++framesRun_;
  sounds_.Observe(scene_);
  for (auto& observe : observers_) observe();
  return true;
}

bool Executor::Frames(long count) {
  for (long i = 0; i < count; ++i) {
    if (!Frame()) return false;
  }
  return true;
}

void Executor::ShowLastFrame() {
  if (drawnNotShown_) driver_.Show();
  drawnNotShown_ = false;
}

Json Executor::PeekState() { return CaptureState(scene_, sounds_.started()); }

Json Executor::TakeState() { return CaptureState(scene_, sounds_.Take()); }

bool Executor::WorldToScreen(engine::Vec2 xz, engine::Vec2& screen) {
  engine::Camera* camera = engine::Camera::Primary(scene_);
  if (!camera) return Fail("the scene has no main camera to aim with");
  // A field point is aimed at height 0.5: the script's 10,1.5 becomes world (10, 0.5, 1.5).
  engine::Vec3 s = camera->WorldToScreen(engine::Vec3(xz.x, 0.5f, xz.y));
  screen = {s.x, s.y};
  return true;
}

bool Executor::LauncherOnScreen(engine::Vec2& screen) {
  game::PlayState* gm = game::PlayState::instance(scene_);
  if (!gm || !gm->player) return Fail("the scene has no launcher");
  engine::Vec3 p = gm->player->object().transform.position();
  // The launcher's own height is dropped, so its press lies on the same plane as the points of a
  // stroke.
  return WorldToScreen({p.x, p.z}, screen);
}

bool Executor::PointerFrame(Kind kind, engine::Vec2 screen) {
  auto& input = scene_.System<engine::Input>();
  switch (kind) {
    case Kind::Press:
      input.QueuePointerDown(screen);
      break;
    case Kind::Move:
      input.QueuePointerMove(screen);
      break;
    default:
      // A release happens where the pointer already is, so screen is unused for it and callers
      // pass {}.
      input.QueuePointerUp(input.touchPosition());
      break;
  }
  return Frame();
}

bool Executor::Tap(const std::string& name) {
  TapTarget target = FindTapTarget(scene_, name);
  if (!target.ok()) return Fail("tap: " + target.error);
  auto& input = scene_.System<engine::Input>();
  input.QueuePointerDown(target.screen);
  // Press and release go into separate frames, and the release uses the point found before the
  // press, even if the widget has moved since.
  if (!Frame()) return false;
  input.QueuePointerUp(target.screen);
  return Frame();
}

bool Executor::Start(long level) {
  game::UIManager* ui = game::UIManager::instance(scene_);
  game::DataManager* data = game::DataManager::instance(scene_);
  if (!ui || !data) return Fail("start: the scene has no screens or no progress store");
  // The first frame puts the start menu up; a script may begin with start. A fade or lock
  // still running ends first (the screen it leads to counts), as a player would wait for it.
  if (scene_.time().frameCount == 0 && !Frame()) return false;
  // Lock and fade share the 120 frames. Running out is no failure by itself; the menu check and
  // the tap that follow decide.
  for (int i = 0; i < kLockFrames && (ui->isLockClick || Fading(ui)); ++i) {
    if (!Frame()) return false;
  }
  if (ui->currentMenuState != game::eMenuState::startMenu) {
    return Fail("start works from the start menu, but the game shows " + Shown(scene_));
  }
  // The level must be in place before the tap, because nothing after it passes the level on.
  data->gameLevel = static_cast<int>(level);
  if (!Tap("btn_start")) return false;
  for (int i = 0; i < kStartFrames; ++i) {
    if (ui->currentMenuState == game::eMenuState::inGame && !Fading(ui)) return true;
    if (!Frame()) return false;
  }
  return Fail("start: level " + std::to_string(level) + " did not start within " +
              std::to_string(kStartFrames) + " frames; the game shows " + Shown(scene_));
}

bool Executor::WaitResult(long maxFrames) {
  game::UIManager* ui = game::UIManager::instance(scene_);
  if (!ui) return Fail("wait-result: the scene has no screens");
  for (long i = 0; ui->currentMenuState != game::eMenuState::result; ++i) {
    // The state is tested before the limit: with maxFrames 3, three frames run and a result in the
    // third still counts. A result already on the screen takes no frame at all.
    if (i == maxFrames) {
      return Fail("wait-result: no result within " + std::to_string(maxFrames) +
                  " frames; the game shows " + Shown(scene_));
    }
    if (!Frame()) return false;
  }
  return true;
}

bool Executor::WaitPublish(long maxSeconds) {
  game::EditorScreen* editor = game::EditorScreen::instance(scene_);
  if (!editor) return Fail("wait-publish: the scene has no editor");
#ifdef __EMSCRIPTEN__
  // The page's solver answers from its worker between the page's tasks, never inside one.
  if (editor->proving()) {
    return Fail(
        "wait-publish: in the page the solver answers between frames; wait for the "
        "state's editor.proving to turn false instead");
  }
  (void)maxSeconds;
  return true;
#else
  // The limit is real time, on a clock that is not set back. It is looked at between frames, after
  // proving(), so an answer that comes late in the last frame still counts.
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(maxSeconds);
  while (editor->proving()) {
    if (std::chrono::steady_clock::now() > until) {
      return Fail("wait-publish: the solver has not answered within " + std::to_string(maxSeconds) +
                  " s");
    }
    if (!Frame()) return false;
    // Headless frames would only race the solver for the processor.
    if (!driver_.windowed()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
#endif
}

bool Executor::WaitOnline(long maxSeconds) {
  game::online::OnlineService& online = scene_.System<game::online::OnlineService>();
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(maxSeconds);
  // At least a frame: what a tap just asked for is sent at the end of it.
  do {
    if (std::chrono::steady_clock::now() > until) {
      return Fail("wait-online: still " + std::to_string(online.inFlight()) +
                  " request(s) under way after " + std::to_string(maxSeconds) + " s (" +
                  online.status().English() + ")");
    }
    if (!Frame()) return false;
    if (!driver_.windowed()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  } while (!online.idle());
  return true;
}

bool Executor::Expect(const Command& c) {
  Json state = PeekState();
  std::optional<Json> found = StateValue(state, c.path);
  if (!found) {
    return Fail("expect " + c.text + ": the state has no such element, expected " + c.value.dump());
  }
  if (!StateValueMatches(*found, c.value)) {
    return Fail("expect " + c.text + ": found " + found->dump() + ", expected " + c.value.dump());
  }
  return true;
}

bool Executor::Screenshot(const std::string& file) {
  if (!driver_.windowed()) {
    engine::log::Info("{}screenshot {}: no window, so no picture", where_, file);
    return true;
  }
  // Once ShowLastFrame has shown the frame, it no longer serves for a picture; another must be
  // drawn first.
  if (!drawnNotShown_) return Fail("screenshot: no frame has been drawn yet");
  std::string error;
  if (!engine::Graphics::SaveScreenshot(file, error)) return Fail("screenshot: " + error);
  return true;
}

bool Executor::Execute(const Command& c, const std::string& file) {
  where_ = file + ":" + std::to_string(c.line) + ": ";
  failure_.clear();
  switch (c.kind) {
    case Kind::Frames:
      return Frames(c.count);
    case Kind::Tap:
      return Tap(c.text);
    case Kind::KeyBack:
      scene_.System<engine::Input>().QueueKeyDown(engine::Key::Back);
      return Frame();
    case Kind::Key:
      scene_.System<engine::Input>().QueueKeyDown(KeyNamed(c.text));
      return Frame();
    case Kind::PressLauncher: {
      engine::Vec2 at;
      return LauncherOnScreen(at) && PointerFrame(Kind::Press, at);
    }
    case Kind::Press:
    case Kind::Move: {
      engine::Vec2 at;
      return WorldToScreen(c.point, at) && PointerFrame(c.kind, at);
    }
    case Kind::Release:
      return PointerFrame(Kind::Release, {});
    case Kind::Stroke: {
      engine::Vec2 at;
      // One frame for the press, one for each point and one for the release: a stroke of 3 points
      // takes 5 frames.
      if (!LauncherOnScreen(at) || !PointerFrame(Kind::Press, at)) return false;
      for (engine::Vec2 p : c.points) {
        if (!WorldToScreen(p, at) || !PointerFrame(Kind::Move, at)) return false;
      }
      return PointerFrame(Kind::Release, {});
    }
    case Kind::Start:
      return Start(c.count);
    case Kind::WaitResult:
      return WaitResult(c.count);
    case Kind::State:
      std::fprintf(out_, "%s\n", TakeState().dump().c_str());
      // Flushed at once, so a program reading through a pipe has the state before the next command
      // runs.
      std::fflush(out_);
      return true;
    case Kind::Expect:
      return Expect(c);
    case Kind::Screenshot:
      return Screenshot(c.text);
    case Kind::Clipboard:
      if (std::string error = scene_.System<engine::Clipboard>().SetText(c.text); !error.empty())
        return Fail("clipboard: " + error);
      return true;
    case Kind::WaitPublish:
      // A limit of 20 s stays 20 in an ordinary build and becomes 200 under a sanitizer; limits
      // counted in frames are not scaled.
      return WaitPublish(c.count * kWaitScale);
    case Kind::WaitOnline:
      return WaitOnline(c.count * kWaitScale);
  }
  return true;
}

// Stops at the first command that fails. The result serves as an exit code: 1 after a failure, 0
// when the script ran through, an empty one included.
int Executor::Run(const Script& script) {
  for (const Command& c : script.commands) {
    if (!Execute(c, script.file)) {
      // No later Frame will show the last picture, so it is shown here before the reason is
      // printed.
      ShowLastFrame();
      std::fprintf(stderr, "flightline: %s\n", failure_.c_str());
      return 1;
    }
  }
  ShowLastFrame();
  return 0;
}

}  // namespace app::console
