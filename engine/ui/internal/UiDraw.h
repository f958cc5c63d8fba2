#pragma once
// Builds the frame's UI draw list, canvas after canvas: the graphics' meshes moved to screen
// pixels and tinted, cut to the clip rects, merged into as few batches as the textures and
// clips allow.
#include <vector>

#include "engine/ui/internal/CanvasItems.h"
#include "engine/ui/internal/UiDrawList.h"

namespace engine {

class Canvas;

void AppendCanvas(const Canvas& canvas, const std::vector<CanvasItem>& items, UiDrawList& out);
// Drops a trailing batch that ended up empty.
void FinishDrawList(UiDrawList& out);

}  // namespace engine
