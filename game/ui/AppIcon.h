#pragma once
// The game's icon, for the application menu, the package and the window: a launcher on the
// night field, the path drawn from it and the arrow flying it into a glowing target. Painted
// in code like the screens' pictures, every measure a fraction of the side, so each size is
// drawn sharp rather than scaled.
#include <string>

#include "engine/render/Pixmap.h"
#include "engine/ui/SpriteBake.h"

namespace game {

// The icon as a square picture `side` pixels wide (premultiplied, as the painter works).
engine::SpriteRecipe AppIconRecipe(int side);
// Painted, with straight alpha, as icon files and the window want it.
engine::Pixmap PaintAppIcon(int side);
// For a home screen that cuts every icon to its own shape (a circle, a squircle): the field
// fills the whole square and the drawing sits inside the middle 80 %, the part always shown.
engine::Pixmap PaintMaskableIcon(int side);
// The same drawing as an SVG document, `side` units wide: the desktop's scalable icon.
std::string AppIconSvg(int side);

}  // namespace game
