/*
 * Derives the canvas geometry from the window size afresh on every call, so a resize needs no
 * update step. The scale factor feeds the size, and both feed the conversions between pixels and
 * canvas units.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void Canvas::OnCreate() {
  if (!object().Find<UiRect>()) object().Add<UiRect>();
  scene().System<UiSystem>().Register(this);
}

bool Canvas::isRootCanvas() const {
  SceneObject* p = object().parent();
  return !p || !p->FindInParent<Canvas>();
}

Canvas* Canvas::rootCanvas() {
  Canvas* found = this;
  for (SceneObject* o = object().parent(); o; o = o->parent()) {
    if (Canvas* c = o->Find<Canvas>()) found = c;
  }
  return found;
}

Vec2 Canvas::ScreenSize() const {
  const Application& app = object().scene().application();
  // At least one pixel each way keeps the scale factor above zero, as size() divides by it.
  return {static_cast<float>(std::max(1, app.screenWidth)),
          static_cast<float>(std::max(1, app.screenHeight))};
}

float Canvas::scaleFactor() const {
  Vec2 screen = ScreenSize();
  Vec2 ref = glm::max(referenceResolution, Vec2(1.0f));
  // A 1440 by 1920 window over 720 by 1280 gives min(2, 1.5) = 1.5, a canvas of 960 by 1280.
  return std::min(screen.x / ref.x, screen.y / ref.y);
}

Vec2 Canvas::size() const { return ScreenSize() / scaleFactor(); }

Rect Canvas::rect() const {
  Vec2 s = size();
  return {-s.x * 0.5f, -s.y * 0.5f, s.x, s.y};
}

Vec2 Canvas::ScreenToCanvas(Vec2 screen) const { return screen / scaleFactor() - size() * 0.5f; }

Vec2 Canvas::CanvasToScreen(Vec2 canvas) const { return (canvas + size() * 0.5f) * scaleFactor(); }

}  // namespace engine
