#pragma once
// The graphics of a canvas in drawing order, with where they sit on the canvas and what clips
// them. Drawing and pointer routing both walk this list (routing from its end).
#include <vector>

#include "engine/math/Math.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;
class Graphic;

struct CanvasItem {
  Graphic* graphic;
  Mat4 matrix;  // the graphic's rect space to canvas space
  bool clipped;
  Rect clip;    // canvas space, when clipped
};

// Appends the drawn graphics of `root` (a shown root canvas): active, enabled, not under a
// disabled nested canvas; parents before children.
void CollectCanvasItems(Canvas& root, std::vector<CanvasItem>& out);

}  // namespace engine
