#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>
#endif

#include "engine/app/Runner.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Scene.h"
#include "engine/core/internal/SdlLibrary.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/log/internal/QuietStderr.h"
#include "engine/render/Graphics.h"
#include "engine/render/Pixmap.h"
#include "engine/render/internal/GlDevice.h"

namespace engine {

namespace {

Key ToKey(SDL_Keycode k) {
  switch (k) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return Key::Back;
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_RETURN:
      return Key::Enter;
    case SDLK_r:
      return Key::R;
    case SDLK_F3:
      return Key::F3;
    case SDLK_F11:
      return Key::F11;
    case SDLK_UP:
      return Key::Up;
    case SDLK_DOWN:
      return Key::Down;
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    default:
      return Key::Other;
  }
}

bool IsPointerEvent(Uint32 type) {
  switch (type) {
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
    case SDL_MULTIGESTURE:
    case SDL_DOLLARGESTURE:
      return true;
    default:
      return false;
  }
}

// SDL's mouse events made from a touch, which the finger's own events already give.
bool IsMouseFromTouch(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      return e.button.which == SDL_TOUCH_MOUSEID;
    case SDL_MOUSEMOTION:
      return e.motion.which == SDL_TOUCH_MOUSEID;
    default:
      return false;
  }
}

// Largest size with the requested aspect that fits inside 90 % of the display's usable area.
// In the browser the page sizes the canvas itself, so the size asked for stands.
void FitToDisplay(const SdlCalls& sdl, int& width, int& height) {
#ifdef __EMSCRIPTEN__
  (void)sdl;
  (void)width;
  (void)height;
  return;
#endif
  SDL_Rect usable;
  if (sdl.GetDisplayUsableBounds(0, &usable) != 0) return;
  float limitW = usable.w * 0.9f, limitH = usable.h * 0.9f;
  float scale = std::min({1.0f, limitW / width, limitH / height});
  width = std::max(1, static_cast<int>(width * scale));
  height = std::max(1, static_cast<int>(height * scale));
}

#if defined(__SANITIZE_ADDRESS__)
// The leak checker runs at exit. A GL driver unloaded before then leaves its allocations
// without a module name (no suppression can match them) and what its globals held looks lost;
// so sanitizer builds keep every library loaded with the context until the end.
void PinLoadedLibraries() {
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void*) -> int {
        if (info->dlpi_name && info->dlpi_name[0]) {
          dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        }
        return 0;
      },
      nullptr);
}
#else
void PinLoadedLibraries() {}
#endif

// False on the video drivers SDL falls back to without a display, where nobody sees a window.
bool OnDisplay(const SdlCalls& sdl) {
  const char* driver = sdl.GetCurrentVideoDriver();
  return driver && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
}

}  // namespace

WindowedRunner::WindowedRunner() = default;

WindowedRunner::~WindowedRunner() {
  // The device deletes its GL objects while its context is still there and current.
  if (context_) {
    sdl_->GL_MakeCurrent(window_, context_);
    Graphics::InstallDevice(nullptr);
  }
  if (context_) sdl_->GL_DeleteContext(context_);
  if (window_) sdl_->DestroyWindow(window_);
  if (window_) sdl_->QuitSubSystem(SDL_INIT_VIDEO);
}

bool WindowedRunner::Open(const std::string& title, int width, int height) {
  // The process has one drawing device; a second window would take it from the first.
  if (Graphics::HasGpu()) {
    error_ = "a window is already open";
    return false;
  }
  std::string missing;
  sdl_ = Sdl(&missing);
  if (!sdl_) {
    error_ = "cannot start the video system: " + missing;
    return false;
  }
  sdl_->SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
  if (!appId_.empty()) {
    // SDL 2 takes the window class from the environment; one the user set stays.
    setenv("SDL_VIDEO_X11_WMCLASS", appId_.c_str(), 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", appId_.c_str(), 0);
    sdl_->SetHint(SDL_HINT_APP_NAME, appId_.c_str());
  }
  bool started = false;
  {
    // Probing for a display, the window systems' libraries may print their own complaints;
    // SDL's error says what failed.
    log::QuietStderr quiet;
    started = sdl_->InitSubSystem(SDL_INIT_VIDEO) == 0;
  }
  if (!started) {
    error_ = std::string("cannot start the video system: ") + sdl_->GetError();
    return false;
  }
  if (needsDisplay_ && !OnDisplay(*sdl_)) {
    error_ = "no display; use --headless";
    sdl_->QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  sdl_->GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  sdl_->GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  sdl_->GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  sdl_->GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  sdl_->GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  FitToDisplay(*sdl_, width, height);
  window_ = sdl_->CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                               height,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    error_ = std::string("cannot open the window: ") + sdl_->GetError();
    sdl_->QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  context_ = sdl_->GL_CreateContext(window_);
  if (!context_) {
    error_ = std::string("cannot create an OpenGL ES 3.0 context: ") + sdl_->GetError();
    return false;
  }
  sdl_->GL_SetSwapInterval(1);
  PinLoadedLibraries();
  auto device = std::make_unique<GlDevice>();
  log::Info("drawing with {}", device->Describe());
  Graphics::InstallDevice(std::move(device));
  return true;
}

void WindowedRunner::SetIcon(const Pixmap& icon) {
  if (!window_ || icon.empty()) return;
  SDL_Surface* surface =
      sdl_->CreateRGBSurfaceWithFormat(0, icon.width, icon.height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return;
  for (int y = 0; y < icon.height; ++y) {
    std::memcpy(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch,
                &icon.pixels[static_cast<size_t>(y) * icon.width * 4],
                static_cast<size_t>(icon.width) * 4);
  }
  sdl_->SetWindowIcon(window_, surface);
  sdl_->FreeSurface(surface);
}

void WindowedRunner::SetMinimumSize(int width, int height) {
  if (window_) sdl_->SetWindowMinimumSize(window_, width, height);
}

void WindowedRunner::SetFixedStep(float seconds) {
  fixedStep_ = seconds;
  schedule_ = StepSchedule(seconds > 0.0f ? seconds : 1.0 / 60.0, schedule_.maxSteps());
}

void WindowedRunner::SetCatchUp(int maxSteps) {
  schedule_ = StepSchedule(schedule_.stepSeconds(), maxSteps);
}

void WindowedRunner::UpdateDrawableSize(Scene& scene) {
  int w = 0, h = 0;
  sdl_->GL_GetDrawableSize(window_, &w, &h);
  // The game sees only its 9:16 viewport; the bars around it stay black.
  ScreenInfo screen = Graphics::Letterbox(std::max(1, w), std::max(1, h));
  Graphics::SetScreen(screen);
  scene.application().screenWidth = screen.viewport.width;
  scene.application().screenHeight = screen.viewport.height;
}

void WindowedRunner::ToggleFullScreen() {
  bool full = sdl_->GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  sdl_->SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void WindowedRunner::ApplyResolutionRequest(Scene& scene) {
  Application& app = scene.application();
  if (app.fullScreenPending()) {
    app.ClearFullScreenRequest();
    sdl_->SetWindowFullscreen(window_, app.fullScreenWanted() ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  }
  app.windowFullScreen = sdl_->GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (!app.resolutionPending()) return;
  int w = app.requestedWidth(), h = app.requestedHeight();
  app.ClearResolutionRequest();
#ifdef __EMSCRIPTEN__
  return;  // the page gives the canvas its size (and full screen on the first tap)
#endif
  if (w <= 0 || h <= 0) return;
  FitToDisplay(*sdl_, w, h);
  sdl_->SetWindowSize(window_, w, h);
  sdl_->SetWindowFullscreen(window_, app.requestedFullScreen() ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool WindowedRunner::PumpEvents(Scene& scene) {
  Input& input = scene.System<Input>();
  const ScreenInfo& screen = Graphics::Screen();
  int windowW = 1, windowH = 1;
  sdl_->GetWindowSize(window_, &windowW, &windowH);
  // Mouse coordinates are in window points; the game works in pixels of its letterboxed
  // viewport, y up.
  float sx = static_cast<float>(screen.drawableWidth) / std::max(1, windowW);
  float sy = static_cast<float>(screen.drawableHeight) / std::max(1, windowH);
  auto toScreen = [&](int x, int y) {
    return Vec2(x * sx - screen.viewport.x,
                static_cast<float>(screen.drawableHeight) - y * sy - screen.viewport.y);
  };
  // Touch: 0..1 across the window.
  auto fingerToScreen = [&](const SDL_TouchFingerEvent& f) {
    return Vec2(f.x * screen.drawableWidth - screen.viewport.x,
                (1.0f - f.y) * screen.drawableHeight - screen.viewport.y);
  };
  SDL_Event e;
  while (sdl_->PollEvent(&e)) {
    if (scriptedPointer_ && IsPointerEvent(e.type)) continue;
    if (IsMouseFromTouch(e)) continue;
    switch (e.type) {
      case SDL_QUIT:
        closed_ = true;
        break;
      case SDL_WINDOWEVENT:
        NoteWindowEvent(e.window);
        break;
      // The first finger down is the pointer until it lifts.
      case SDL_FINGERDOWN:
        if (finger_) break;
        finger_ = e.tfinger.fingerId + 1;  // never 0, which means none
        input.QueuePointerDown(fingerToScreen(e.tfinger));
        break;
      case SDL_FINGERMOTION:
        if (finger_ == e.tfinger.fingerId + 1) input.QueuePointerMove(fingerToScreen(e.tfinger));
        break;
      case SDL_FINGERUP:
        if (finger_ != e.tfinger.fingerId + 1) break;
        finger_ = 0;
        input.QueuePointerUp(fingerToScreen(e.tfinger));
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT)
          input.QueuePointerDown(toScreen(e.button.x, e.button.y));
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT)
          input.QueuePointerUp(toScreen(e.button.x, e.button.y));
        break;
      case SDL_MOUSEMOTION:
        input.QueuePointerMove(toScreen(e.motion.x, e.motion.y));
        break;
      case SDL_MOUSEWHEEL:
        input.QueueWheel(static_cast<float>(e.wheel.y));
        break;
      case SDL_KEYDOWN:
        if (e.key.repeat) break;
        if (e.key.keysym.sym == SDLK_F11) ToggleFullScreen();
        input.QueueKeyDown(ToKey(e.key.keysym.sym));
        break;
      default:
        break;
    }
  }
  UpdateDrawableSize(scene);
  return !closed_;
}

void WindowedRunner::NoteWindowEvent(const SDL_WindowEvent& e) {
  switch (e.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
      minimised_ = true;
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN:
      minimised_ = false;
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      unfocused_ = true;
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      unfocused_ = false;
      break;
    default:
      break;
  }
}

void WindowedRunner::SetPaused(Scene& scene, bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  // Frames stop, so the frame clock stops with them; the audio output is held as it is,
  // since music plays on through the game's own pause.
  scene.System<AudioSystem>().SetOutputHeld(paused);
  if (!paused) {
    // The time away is not the game's: the next frame is one step, as the first was.
    schedule_.Restart();
    last_ = sdl_->GetPerformanceCounter();
  }
}

void WindowedRunner::Present() { sdl_->GL_SwapWindow(window_); }

void WindowedRunner::Begin(Scene& scene) {
  scene.application().headless = false;
  // Real sound in the window; without an output device the game stays silent and runs on.
  scene.System<AudioSystem>().OpenDevice();
  UpdateDrawableSize(scene);
  run_ = 0;
  last_ = sdl_->GetPerformanceCounter();
  schedule_.Restart();
}

bool WindowedRunner::Frame(Scene& scene, const FrameHook& beforeFrame) {
  drew_ = false;
  if (scene.application().quitRequested() || !PumpEvents(scene)) return false;
  SetPaused(scene, pauseWhenAway_ && (minimised_ || unfocused_));
  if (paused_) {
    // Nothing runs or draws until the window is back: a look at the events 20 times a second.
    // (Not SDL_WaitEventTimeout, which can leave what arrives next for the poll after.)
    sdl_->Delay(50);
    return true;
  }
  ApplyResolutionRequest(scene);
  Uint64 now = sdl_->GetPerformanceCounter();
  const double freq = static_cast<double>(sdl_->GetPerformanceFrequency());
  float dt = static_cast<float>((now - last_) / freq);
  last_ = now;
  frameStart_ = now;
  if (run_ == 0) dt = 1.0f / 60.0f;
  dt = fixedStep_ > 0.0f ? fixedStep_ : std::clamp(dt, 0.0f, kMaxFrameSeconds);
  int steps = fixedStep_ > 0.0f ? schedule_.StepsDue(now / freq) : 1;
  if (frameLimit_ >= 0) steps = static_cast<int>(std::min<long>(steps, frameLimit_ - run_));
  // Steps behind the schedule run first, undrawn; the last one is drawn.
  for (int i = 0; i < steps; ++i) {
    bool drawn = i + 1 == steps;
    if (i > 0 && scene.application().quitRequested()) return false;
    if (beforeFrame && !beforeFrame(run_)) return false;
    if (drawn) Graphics::Device().ClearDrawable();
    scene.RunFrame(dt, drawn ? FrameDrawing::Drawn : FrameDrawing::Undrawn);
    if (drawn && afterFrame_) afterFrame_(run_);
    ++run_;
  }
  drew_ = true;
  return true;
}

void WindowedRunner::Show(Scene& scene) {
  if (!drew_) return;
  Present();
  const double freq = static_cast<double>(sdl_->GetPerformanceFrequency());
  Uint64 now = sdl_->GetPerformanceCounter();
  if (fixedStep_ > 0.0f) {
    // Against a running schedule, so the millisecond sleeps do not add up to a drift.
    double wait = schedule_.WaitAfter(now / freq);
    if (wait > 0.0) sdl_->Delay(static_cast<Uint32>(wait * 1000.0));
    return;
  }
  int fps = scene.application().targetFrameRate;
  if (fps <= 0) return;
  double budget = 1.0 / fps;
  double spent = (now - frameStart_) / freq;
  if (spent < budget) sdl_->Delay(static_cast<Uint32>((budget - spent) * 1000.0));
}

long WindowedRunner::Run(Scene& scene, long frames, const FrameHook& beforeFrame) {
  Begin(scene);
  frameLimit_ = frames;
  while ((frames < 0 || run_ < frames) && Frame(scene, beforeFrame)) Show(scene);
  frameLimit_ = -1;
  return run_;
}

}  // namespace engine
