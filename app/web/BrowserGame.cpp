#include "app/web/BrowserGame.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "app/console/Widgets.h"
#include "app/web/PageBridge.h"
#include "engine/assets/Assets.h"
#include "engine/input/Input.h"
#include "engine/platform/Clipboard.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/storage/Storage.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiDrawable.h"
#include "engine/ui/UiRect.h"
#include "game/editor/EditorScreen.h"
#include "game/lang/PlayersLanguage.h"
#include "game/play/PlayState.h"
#include "game/play/Player.h"

namespace app::web {

namespace {

constexpr double kStep = engine::HeadlessRunner::kFrameSeconds;
// As on the desktop: when drawing falls behind, up to this many steps for one drawn frame.
constexpr int kCatchUpSteps = 4;
// Animation frames come a little early or late; one a step is due this much before its time.
constexpr double kEarly = kStep * 0.25;

}  // namespace

BrowserGame::BrowserGame(std::shared_ptr<const game::LevelCatalogue> levels,
                         const std::string& dataDir) {
  scene_.System<engine::Storage>().SetDirectory(dataDir);
  game_ = game::BuildGameScene(scene_, std::move(levels));
  // The player's language: the one chosen in the settings, else the browser's.
  game::UsePlayersLanguage(scene_, game::FirstSpoken(BrowserLanguages()));
  if (game::EditorScreen* editor = game::EditorScreen::instance(scene_)) {
    editor->prover = prover_.Prover();
  }
}

void BrowserGame::ClipboardRead(const std::string& text) {
  scene_.System<engine::Clipboard>().Deliver(text);
}

bool BrowserGame::Open(std::string& error) {
  if (!runner_.Open("Flightline")) {
    error = runner_.error();
    return false;
  }
  runner_.SetFixedStep(static_cast<float>(kStep));
  runner_.SetCatchUp(kCatchUpSteps);
  runner_.Begin(scene_);
  return true;
}

bool BrowserGame::Tick(double nowSeconds) {
  // A display faster than 60 Hz gives animation frames before the next step is due; those
  // show the frame already drawn. The runner's schedule decides how many steps a frame runs.
  if (due_ >= 0.0 && nowSeconds < due_ - kEarly) return true;
  due_ = due_ >= 0.0 && nowSeconds - due_ < kStep ? due_ + kStep : nowSeconds + kStep;
  return runner_.Frame(scene_);
}

ScriptRun BrowserGame::Run(std::string_view text) {
  ScriptRun run;
  console::ScriptParse parse = console::ParseScript(text, "page");
  if (!parse.ok()) {
    run.ok = false;
    run.error = parse.error;
    return run;
  }
  if (!executor_) executor_ = std::make_unique<console::Executor>(scene_, driver_);
  char* buffer = nullptr;
  size_t size = 0;
  std::FILE* out = open_memstream(&buffer, &size);
  if (!out) {
    run.ok = false;
    run.error = "page: cannot collect the output";
    return run;
  }
  executor_->SetOutput(out);
  runner_.SetScriptedPointer(true);
  // A script's frames are one step each, as fast as they go, as the console's are.
  runner_.SetCatchUp(1);
  for (const console::Command& c : parse.script.commands) {
    if (!executor_->Execute(c, "page")) {
      run.ok = false;
      run.error = executor_->failure();
      break;
    }
  }
  runner_.SetScriptedPointer(false);
  runner_.SetCatchUp(kCatchUpSteps);
  executor_->SetOutput(stdout);
  std::fclose(out);
  run.printed.assign(buffer, size);
  std::free(buffer);
  // The game goes on from now, not from before the script.
  due_ = -1.0;
  return run;
}

void BrowserGame::AssetsArrived() { scene_.System<engine::Assets>().NoteArrived(); }

void BrowserGame::ProgressNotKept(bool unread) {
  scene_.System<engine::Storage>().TellNotKept(
      unread ? "this browser gave back no progress: nothing of this session is kept"
             : "this browser refused to keep the progress: trying again");
}

void BrowserGame::Back() { scene_.System<engine::Input>().QueueKeyDown(engine::Key::Back); }

PagePoint BrowserGame::Locate(std::string_view what) {
  PagePoint point;
  engine::Vec2 screen{0.0f};  // game pixels, y up
  engine::Vec2 size{0.0f};    // a widget's, in game pixels
  std::string text(what);
  float x = 0.0f, z = 0.0f;
  char rest = 0;
  engine::Camera* camera = engine::Camera::Primary(scene_);
  auto onPlane = [&](engine::Vec3 p) {
    engine::Vec3 s = camera->WorldToScreen(engine::Vec3(p.x, 0.5f, p.z));
    screen = {s.x, s.y};
  };
  if (text == "launcher" || std::sscanf(text.c_str(), "%f %f %c", &x, &z, &rest) == 2) {
    game::PlayState* gm = game::PlayState::instance(scene_);
    if (!camera) return {false, 0, 0, "the scene has no main camera"};
    if (text != "launcher") {
      onPlane({x, 0.5f, z});
    } else if (gm && gm->player) {
      onPlane(gm->player->object().transform.position());
    } else {
      return {false, 0, 0, "the scene has no launcher"};
    }
  } else {
    console::TapTarget target = console::FindTapTarget(scene_, text);
    if (!target.ok()) return {false, 0, 0, target.error};
    screen = target.screen;
    // The finger's target: every part of the widget that takes the pointer.
    engine::Vec2 low(1e9f), high(-1e9f);
    for (engine::UiDrawable* part : target.widget->FindAllInChildren<engine::UiDrawable>(false)) {
      if (!part->takesPointer) continue;
      engine::UiRect* rect = part->object().Find<engine::UiRect>();
      engine::Canvas* canvas = rect ? rect->rootCanvas() : nullptr;
      if (!canvas) continue;
      auto corners = rect->GetCanvasCorners();
      for (engine::Vec2 c : {corners[0], corners[2]}) {
        engine::Vec2 s = canvas->CanvasToScreen(c);
        low = glm::min(low, s);
        high = glm::max(high, s);
      }
    }
    if (high.x >= low.x) size = high - low;
  }
  const engine::ScreenInfo& info = engine::Graphics::Screen();
  int windowW = 1, windowH = 1;
  SDL_GetWindowSize(runner_.window(), &windowW, &windowH);
  float toCss = static_cast<float>(windowW) / std::max(1, info.drawableWidth);
  point.x = (screen.x + info.viewport.x) * toCss;
  point.y = (info.drawableHeight - (screen.y + info.viewport.y)) * toCss;
  point.width = size.x * toCss;
  point.height = size.y * toCss;
  return point;
}

}  // namespace app::web
