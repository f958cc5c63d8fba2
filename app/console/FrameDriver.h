#pragma once
// How the console advances the game: one frame at a time, headless (a fixed 1/60 s, as fast
// as it goes) or in the window (the same fixed step, paced to real time). A drawn frame is
// shown only when the next one begins, so `screenshot` still reads it.
#include "engine/app/Runner.h"

namespace app::console {

class FrameDriver {
 public:
  virtual ~FrameDriver() = default;
  // Runs and draws one frame; false, running nothing, once the game quit or the window closed.
  virtual bool RunFrame() = 0;
  // Puts the frame drawn last on the screen.
  virtual void Show() {}
  virtual bool windowed() const { return false; }
};

class HeadlessDriver : public FrameDriver {
 public:
  explicit HeadlessDriver(engine::Scene& scene);
  bool RunFrame() override;

 private:
  engine::Scene& scene_;
  engine::HeadlessRunner runner_;
};

// Over a window that is open; Begin has been called on it.
class WindowDriver : public FrameDriver {
 public:
  WindowDriver(engine::Scene& scene, engine::WindowedRunner& runner)
      : scene_(scene), runner_(runner) {}
  bool RunFrame() override { return runner_.Frame(scene_); }
  void Show() override { runner_.Show(scene_); }
  bool windowed() const override { return true; }

 private:
  engine::Scene& scene_;
  engine::WindowedRunner& runner_;
};

}  // namespace app::console
