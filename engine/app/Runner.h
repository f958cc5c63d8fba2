#pragma once
// Main loops. Both runners drive the same Scene; only the backends differ.
//  - HeadlessRunner: no window, no GPU, a fixed 1/60 s a frame: repeatable for a given seed.
//  - WindowedRunner: an SDL2 window with an OpenGL ES 3.0 context, real frame time clamped to
//    0.1 s (or a fixed step paced to real time), the first finger down (or the mouse) as the
//    pointer and Escape as the back key.
#include <functional>
#include <string>

#include "engine/app/internal/StepSchedule.h"

struct SDL_Window;
struct SDL_WindowEvent;

namespace engine {

class Scene;
struct Pixmap;
struct SdlCalls;

// Called before each frame with the number of frames already run; false stops the loop.
using FrameHook = std::function<bool(long framesRun)>;

class HeadlessRunner {
 public:
  static constexpr float kFrameSeconds = 1.0f / 60.0f;
  explicit HeadlessRunner(Scene& scene);
  // Runs `frames` frames (negative: until the game quits). Returns the frames run.
  long Run(long frames, const FrameHook& beforeFrame = {});
  void Frame();

 private:
  Scene& scene_;
};

class WindowedRunner {
 public:
  static constexpr float kMaxFrameSeconds = 0.1f;
  WindowedRunner();
  ~WindowedRunner();
  WindowedRunner(const WindowedRunner&) = delete;
  WindowedRunner& operator=(const WindowedRunner&) = delete;

  // Opens a portrait window of the given size, scaled down to fit the display. On failure
  // returns false with the reason in error().
  bool Open(const std::string& title, int width = 720, int height = 1280);
  // Before Open: the desktop's name for the program (the window's class on X11, its app id on
  // Wayland), which matches the window with its menu entry and icon.
  void SetAppId(const std::string& id) { appId_ = id; }
  // The window's icon, straight-alpha RGBA; after Open.
  void SetIcon(const Pixmap& icon);
  // The smallest size the window may be given, in points; after Open.
  void SetMinimumSize(int width, int height);
  // Before Open: refuse to open where nobody would see the window (SDL's offscreen and dummy
  // video drivers, which SDL falls back to without a display); Open then fails at once with
  // "no display; use --headless". Scripts and screenshots may run there.
  void SetNeedsDisplay(bool needs) { needsDisplay_ = needs; }
  // Runs until the window closes, the game quits, or `frames` frames have run (when >= 0).
  long Run(Scene& scene, long frames = -1, const FrameHook& beforeFrame = {});
  // Polls window events into the scene's input; false once the window was closed.
  bool PumpEvents(Scene& scene);
  void Present();

  // Frame by frame, for callers with their own loop (Run is made of these): Begin once, then
  // Frame for every frame and Show to put it on screen. Frame pumps the window's events and
  // runs and draws one frame; it returns false, running nothing, once the window was closed
  // or the game quit. Show presents the drawn frame and paces to the frame rate.
  void Begin(Scene& scene);
  bool Frame(Scene& scene, const FrameHook& beforeFrame = {});
  void Show(Scene& scene);
  long framesRun() const { return run_; }

  // Every frame advances the game by exactly `seconds` (0: by the real time it took, clamped
  // to kMaxFrameSeconds) and Show paces frames to that step, so the window runs the same
  // frames as a headless run of the same input.
  void SetFixedStep(float seconds);
  // With a fixed step: when drawing falls behind it, up to `maxSteps` steps run for one drawn
  // frame (all but the last undrawn), so the game keeps real speed on a slow machine and every
  // step is still the same. 1, the default: one step a frame, as scripts and screenshots count.
  void SetCatchUp(int maxSteps);

  // Pause while the window is minimised or has lost the focus: no frame runs, nothing is
  // drawn, the audio output is held, music and all; on return everything goes on where it
  // was. Off by default (scripts and tests share one display with other windows).
  void SetPauseWhenAway(bool pause) { pauseWhenAway_ = pause; }
  bool paused() const { return paused_; }

  // A script or replay drives the game's pointer: the window's own mouse and touch (moves,
  // buttons, wheel) are dropped, since a real pointer moving mid-tap cancels the tap. Closing,
  // resizing and the keys still work.
  void SetScriptedPointer(bool scripted) { scriptedPointer_ = scripted; }

  SDL_Window* window() const { return window_; }
  const std::string& error() const { return error_; }
  void ToggleFullScreen();
  // Called after each frame is drawn and before it is shown (screenshots read it here).
  void SetAfterFrame(std::function<void(long frame)> hook) { afterFrame_ = std::move(hook); }

 private:
  void ApplyResolutionRequest(Scene& scene);
  void UpdateDrawableSize(Scene& scene);
  void NoteWindowEvent(const SDL_WindowEvent& e);
  void SetPaused(Scene& scene, bool paused);
  const SdlCalls* sdl_ = nullptr;  // once Open has opened SDL
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  std::string error_;
  bool closed_ = false;
  std::function<void(long)> afterFrame_;
  float fixedStep_ = 0.0f;
  StepSchedule schedule_{1.0 / 60.0, 1};
  bool scriptedPointer_ = false;
  std::string appId_;
  bool needsDisplay_ = false;
  long long finger_ = 0;  // the touch that is the pointer, plus one; 0 while none is down
  long run_ = 0;
  long frameLimit_ = -1;  // Run's frame count; -1: none
  bool drew_ = false;     // the last Frame drew one
  bool pauseWhenAway_ = false;
  bool minimised_ = false;
  bool unfocused_ = false;
  bool paused_ = false;
  unsigned long long last_ = 0;  // performance counter at the last frame's start
  unsigned long long frameStart_ = 0;
};

}  // namespace engine
