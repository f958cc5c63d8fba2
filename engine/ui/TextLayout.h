#pragma once
// Lays out a text in a rect: lines split at '\n' (no wrapping), aligned by a TextAnchor, one
// quad a visible character (top-left, top-right, bottom-right, bottom-left).
#include <string>

#include "engine/ui/Color.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiVertex.h"

namespace engine {

class Font;

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

struct TextStyle {
  float fontSize = 32.0f;  // the em in canvas units
  TextAnchor alignment = TextAnchor::UpperLeft;
  float lineSpacing = 1.0f;  // times the font's line height
  Color color;
};

// Width of the widest line and height of all lines, in canvas units; needs no GPU.
Vec2 MeasureText(const Font& font, const std::string& text, float fontSize,
                 float lineSpacing = 1.0f);
// Appends the text's quads, positioned in `rect`.
void BuildTextMesh(Font& font, const std::string& text, const TextStyle& style, const Rect& rect,
                   UiVertexList& out);

}  // namespace engine
