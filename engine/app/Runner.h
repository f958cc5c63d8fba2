#pragma once
// Main loops. Both runners drive the same Scene; only the backends differ.
//  - HeadlessRunner: no window, no GPU, a fixed 1/60 s a frame: repeatable for a given seed.
//  - WindowedRunner: an SDL2 window with an OpenGL ES 3.0 context, real frame time clamped to
//    0.1 s, the mouse as the first touch and Escape as the back key.
#include <functional>
#include <string>

struct SDL_Window;

namespace engine {

class Scene;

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
  // Runs until the window closes, the game quits, or `frames` frames have run (when >= 0).
  long Run(Scene& scene, long frames = -1, const FrameHook& beforeFrame = {});
  // Polls window events into the scene's input; false once the window was closed.
  bool PumpEvents(Scene& scene);
  void Present();

  SDL_Window* window() const { return window_; }
  const std::string& error() const { return error_; }
  void ToggleFullScreen();
  // Called after each frame is drawn and before it is shown (screenshots read it here).
  void SetAfterFrame(std::function<void(long frame)> hook) { afterFrame_ = std::move(hook); }

 private:
  void ApplyResolutionRequest(Scene& scene);
  void UpdateDrawableSize(Scene& scene);
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  std::string error_;
  bool closed_ = false;
  std::function<void(long)> afterFrame_;
};

}  // namespace engine
