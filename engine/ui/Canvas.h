#pragma once
// The drawing root of a widget tree. Enabled: its widgets are drawn and take the pointer.
// Disabled: neither, while the objects below stay active and their components keep running.
// A root canvas covers the whole window: its reference resolution is scaled by the largest
// factor that keeps it inside the window, and the canvas extends to the window's other edge.
// A canvas inside another canvas draws as part of it; its switch hides just its own subtree.
#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas : public Cloneable<Canvas> {
 public:
  int sortOrder = 0;  // root canvases draw in ascending order; the highest takes the pointer
  Vec2 referenceResolution{720.0f, 1280.0f};

  void OnCreate() override;

  bool isRootCanvas() const;
  Canvas* rootCanvas();
  // Screen pixels per canvas unit.
  float scaleFactor() const;
  // The canvas in canvas units; its origin is at the window's centre.
  Vec2 size() const;
  Rect rect() const;
  // Screen pixels (from the bottom left, y up) to canvas units and back.
  Vec2 ScreenToCanvas(Vec2 screen) const;
  Vec2 CanvasToScreen(Vec2 canvas) const;

 private:
  Vec2 ScreenSize() const;
};

}  // namespace engine
