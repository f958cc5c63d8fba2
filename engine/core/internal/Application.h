#pragma once
// What the game may ask of the program around it: quit, the window's resolution and the frame
// rate. The runner reads these requests each frame; the game never touches the window itself.

namespace engine {

class Application {
 public:
  void Quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  // Asks for a window size in pixels; the windowed runner fits it to the display.
  void SetResolution(int width, int height, bool fullScreen);
  bool resolutionPending() const { return resolutionPending_; }
  int requestedWidth() const { return requestedWidth_; }
  int requestedHeight() const { return requestedHeight_; }
  bool requestedFullScreen() const { return requestedFullScreen_; }
  void ClearResolutionRequest() { resolutionPending_ = false; }

  // Asks for full screen on or off at the window's present size; the windowed runner applies
  // it and keeps `windowFullScreen` current (F11 included). Headless runs ignore it.
  void RequestFullScreen(bool on) {
    fullScreenWanted_ = on;
    fullScreenPending_ = true;
  }
  bool fullScreenPending() const { return fullScreenPending_; }
  bool fullScreenWanted() const { return fullScreenWanted_; }
  void ClearFullScreenRequest() { fullScreenPending_ = false; }
  bool windowFullScreen = false;

  // Frames per second the runner paces to; -1 means as fast as the display allows.
  int targetFrameRate = -1;

  // The drawable size in pixels, kept current by the runner (headless: 720 x 1280).
  int screenWidth = 720;
  int screenHeight = 1280;
  bool headless = true;

 private:
  bool quitRequested_ = false;
  bool resolutionPending_ = false;
  int requestedWidth_ = 0;
  int requestedHeight_ = 0;
  bool requestedFullScreen_ = false;
  bool fullScreenPending_ = false;
  bool fullScreenWanted_ = false;
};

inline void Application::SetResolution(int width, int height, bool fullScreen) {
  requestedWidth_ = width;
  requestedHeight_ = height;
  requestedFullScreen_ = fullScreen;
  resolutionPending_ = true;
}

}  // namespace engine
