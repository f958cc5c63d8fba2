#pragma once
// Rendering tests open a real window with an OpenGL ES 3.0 context: under ./test.sh that is
// the virtual display with Mesa's software driver. Without any display they are skipped.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/app/Runner.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Pixmap.h"

namespace engine::testing {

class GlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    runner = std::make_unique<WindowedRunner>();
    bool display = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
    auto [w, h] = WindowSize();
    if (!runner->Open("render test", w, h)) {
      if (!display) GTEST_SKIP() << "no display; ./test.sh runs this under xvfb-run";
      FAIL() << runner->error();
    }
    ASSERT_TRUE(Graphics::HasGpu());
  }
  void TearDown() override { runner.reset(); }
  // The window's size in points; 9:16 unless a test wants bars.
  virtual std::pair<int, int> WindowSize() const { return {180, 320}; }

  // Runs `frames` frames and returns the window as the last one drew it.
  Pixmap RenderFrames(Scene& scene, long frames) {
    Pixmap shot;
    runner->SetAfterFrame([&](long frame) {
      if (frame == frames - 1) Graphics::ReadPixels(nullptr, shot);
    });
    runner->Run(scene, frames);
    runner->SetAfterFrame({});
    return shot;
  }

  // The window pixel under a point of the game's viewport (x, y from the bottom left).
  static Rgba8 PixelAt(const Pixmap& shot, Vec2 viewportPoint) {
    const ScreenInfo& s = Graphics::Screen();
    int x = static_cast<int>(viewportPoint.x) + s.viewport.x;
    int y = static_cast<int>(viewportPoint.y) + s.viewport.y;
    return shot.At(x, shot.height - 1 - y);
  }

  std::unique_ptr<WindowedRunner> runner;
};

// A camera above the origin looking straight down, screen up along world +z.
inline Camera* TopDownCamera(Scene& scene, float halfHeight = 5.0f) {
  SceneObject* o = scene.CreateObject("Main Camera");
  o->tag = "MainCamera";
  o->transform.SetPosition({0, 10, 0});
  o->transform.SetRotation(FacingRotation({0, -1, 0}, {0, 0, 1}));
  auto* cam = o->Add<Camera>();
  cam->orthographic = true;
  cam->orthographicSize = halfHeight;
  return cam;
}

inline int ChannelDistance(Rgba8 a, Rgba8 b) {
  return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

}  // namespace engine::testing
