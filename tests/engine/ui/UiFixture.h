/*
 * Gives UI tests a scene they can step frame by frame. The pointer helpers turn a canvas point
 * into a screen point, queue the event and run one frame, so its effect can be checked as soon as
 * the call returns.
 */
#pragma once
// A headless scene with one root canvas and helpers that drive the pointer in canvas units.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/UiSystem.h"

namespace engine {

class UiFixture : public ::testing::Test {
 protected:
  static constexpr float kDt = 1.0f / 60.0f;

  UiFixture() { canvas = CreateCanvas(scene, "Canvas"); }

  Input& input() { return scene.System<Input>(); }
  UiSystem& ui() { return scene.System<UiSystem>(); }
  void Frame(int n = 1) {
    for (int i = 0; i < n; ++i) scene.RunFrame(kDt);
  }
  Vec2 Screen(Vec2 canvasPoint) const { return canvas->CanvasToScreen(canvasPoint); }
  void Press(Vec2 at) {
    input().QueuePointerDown(Screen(at));
    Frame();
  }
  void MoveTo(Vec2 at) {
    input().QueuePointerMove(Screen(at));
    Frame();
  }
  void Release(Vec2 at) {
    input().QueuePointerUp(Screen(at));
    Frame();
  }
  // Runs no frame itself; a test that needs the new size processed calls Frame afterwards.
  void SetWindow(int w, int h) {
    scene.application().screenWidth = w;
    scene.application().screenHeight = h;
  }

  // Declared before canvas, and canvas is a plain pointer to an object made in this scene, so it
  // must not be used once the scene is gone.
  Scene scene;
  Canvas* canvas;
};

}  // namespace engine
