#pragma once
// Builds the frame's UI draw list: every shown root canvas in order, its graphics' meshes moved
// to screen pixels and tinted, cut to the clip rects, merged into as few batches as the
// textures and clips allow.
#include <vector>

#include "engine/ui/UiRenderer.h"

namespace engine {

class Canvas;

void BuildDrawList(const std::vector<Canvas*>& canvases, int screenWidth, int screenHeight,
                   UiDrawList& out);

}  // namespace engine
