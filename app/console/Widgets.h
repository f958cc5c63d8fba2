#pragma once
// The widgets a player can see: the shown root canvases, the widgets on them found by name or
// by the end of their path (level_3/btn_select), and where on the screen a tap lands.
#include <string>
#include <vector>

#include "engine/math/Math.h"

namespace engine {
class Canvas;
class Scene;
class SceneObject;
}  // namespace engine

namespace app::console {

// Root canvases that are enabled, on active objects and hold something active, in sort order.
std::vector<engine::Canvas*> ShownCanvases(engine::Scene& scene);

struct TapTarget {
  engine::SceneObject* widget = nullptr;
  engine::Vec2 screen{0.0f};  // the widget's centre in screen pixels
  std::string error;          // why there is nothing to tap
  bool ok() const { return error.empty(); }
};

// The one shown widget called `name` (or whose path ends in it) and its centre. When several
// match, buttons win over other widgets; several buttons are an error asking for a path, as
// is a widget whose centre lies outside the screen or outside its scroll view.
TapTarget FindTapTarget(engine::Scene& scene, const std::string& name);

// The active, interactable buttons on shown canvases, each by the shortest end of its path
// that FindTapTarget resolves to it.
std::vector<std::string> ShownButtons(engine::Scene& scene);

}  // namespace app::console
