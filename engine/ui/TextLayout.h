#pragma once
// Lays out a text in a rect: lines split at '\n', aligned by a TextAnchor, one quad a visible
// character (top-left, top-right, bottom-right, bottom-left). A text that does not fit its rect
// either runs past it or, with TextFit::ShrinkOrWrap, is broken at spaces where the rect has
// room for more lines and made smaller until it fits (translations run longer than English).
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

enum class TextFit {
  Overflow,      // as written, at its size, whatever the rect
  ShrinkOrWrap,  // made a little smaller, else broken at spaces and made smaller (down to
                 // kSmallestFit) until it fits
};

struct TextStyle {
  float fontSize = 32.0f;  // the em in canvas units
  TextAnchor alignment = TextAnchor::UpperLeft;
  float lineSpacing = 1.0f;  // times the font's line height
  Color color;
  TextFit fit = TextFit::Overflow;
};

// The smallest fraction of its size a fitted text is made.
inline constexpr float kSmallestFit = 0.4f;

// A text as it is laid out in a box: its lines (broken at spaces where needed), its size, and
// whether that fits the box.
struct FittedText {
  std::string text;
  float fontSize = 0.0f;
  bool fits = true;
};
FittedText FitText(const Font& font, const std::string& text, const TextStyle& style, Vec2 box);

// Width of the widest line and height of all lines, in canvas units; needs no GPU.
Vec2 MeasureText(const Font& font, const std::string& text, float fontSize,
                 float lineSpacing = 1.0f);
// Appends the text's quads, positioned in `rect`.
void BuildTextMesh(Font& font, const std::string& text, const TextStyle& style, const Rect& rect,
                   UiVertexList& out);

}  // namespace engine
