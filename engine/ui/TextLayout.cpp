/*
 * Measures, fits and places text. Widths and heights are worked out in ems and multiplied by the
 * font size, so one set of font metrics serves every size. BuildTextMesh has FitText choose the
 * lines and size unless the style is Overflow, then walks the lines from the top, moving a pen
 * along each baseline. FitText tries sizes from large to small, measuring each with MeasureText,
 * which WrapAt also uses to find its breaks.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>

#include "engine/ui/Font.h"

namespace engine {

namespace {

using Line = std::vector<uint32_t>;

// There is always at least one line: an empty text gives one empty line, and "a\n" gives two.
// BlockHeight depends on this.
std::vector<Line> SplitLines(const std::string& text) {
  std::vector<Line> lines(1);
  for (uint32_t cp : DecodeUtf8(text)) {
    if (cp == '\n') {
      lines.emplace_back();
    } else if (cp != '\r') {
      lines.back().push_back(cp);
    }
  }
  return lines;
}

float LineWidth(const Font& font, const Line& line) {
  float w = 0.0f;
  for (size_t i = 0; i < line.size(); ++i) {
    w += font.Advance(line[i]);
    // Kerning belongs to a pair, so the last character adds none.
    if (i + 1 < line.size()) w += font.Kerning(line[i], line[i + 1]);
  }
  return w;
}

// The first line takes ascent to descent and each further one a line step: with ascent 0.8,
// descent -0.2, line height 1.2 and spacing 1, three lines make 1.0 + 2 x 1.2 = 3.4 ems. `lines`
// must be at least 1, or the unsigned subtraction wraps round.
float BlockHeight(const Font& font, size_t lines, float lineSpacing) {
  return font.ascent() - font.descent() +
         static_cast<float>(lines - 1) * font.lineHeight() * lineSpacing;
}

// The words of each line, put back together on lines no wider than `width` ems; a word wider
// than that keeps a line of its own.
std::string WrapAt(const Font& font, const std::string& text, float width) {
  std::string out;
  size_t start = 0;
  // `<=` gives an empty text, or the empty line after a final '\n', its own pass.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line;
    size_t pos = start;
    while (pos < end) {
      size_t space = text.find(' ', pos);
      // A space past `end` belongs to a later line, so the word stops at the line's end.
      if (space == std::string::npos || space > end) space = end;
      std::string word = text.substr(pos, space - pos);
      std::string longer = line.empty() ? word : line + " " + word;
      // Measured at size 1, so the result is in ems like `width`. With a width of 10, a line of 7
      // ems and a space and word of 4 more come to 11, so the word starts a new line. An empty
      // line takes its word whatever the width, which also drops leading spaces.
      if (!line.empty() && MeasureText(font, longer, 1.0f).x > width) {
        out += line + "\n";
        line = word;
      } else {
        line = longer;
      }
      pos = space + 1;
    }
    out += line;
    if (end < text.size()) out += "\n";
    start = end + 1;
  }
  return out;
}

bool Inside(Vec2 size, Vec2 box) {
  constexpr float kSlack = 0.5f;  // canvas units of rounding
  return size.x <= box.x + kSlack && size.y <= box.y + kSlack;
}

}  // namespace

FittedText FitText(const Font& font, const std::string& text, const TextStyle& style, Vec2 box) {
  FittedText out{text, style.fontSize, true};
  if (Inside(MeasureText(font, text, style.fontSize, style.lineSpacing), box)) return out;
  if (style.fit == TextFit::Overflow) {
    out.fits = false;
    return out;
  }
  // A little smaller on its own lines first (a caption broken in two reads worse than one a
  // fifth smaller); then each step smaller, wrapped again at that size: the largest size that
  // fits wins.
  constexpr float kStep = 0.96f;
  constexpr float kUnwrappedDown = 0.8f;
  // Five sizes are tried, 0.96 down to about 0.815 of the full one; for 32 units that is 30.72
  // down to about 26.1.
  for (float scale = kStep; scale >= kUnwrappedDown; scale *= kStep) {
    float size = style.fontSize * scale;
    if (Inside(MeasureText(font, text, size, style.lineSpacing), box)) return {text, size, true};
  }
  // Starts again at full size, since wrapping alone may be enough. The last step above 0.4 is
  // about 0.407.
  for (float scale = 1.0f; scale >= kSmallestFit; scale *= kStep) {
    float size = style.fontSize * scale;
    // The box in ems: 320 units at size 32 are 10 ems, at size 16 they are 20. A smaller size has
    // room for longer lines, so the original text is wrapped afresh each time.
    std::string wrapped = WrapAt(font, text, box.x / size);
    out = {wrapped, size, Inside(MeasureText(font, wrapped, size, style.lineSpacing), box)};
    if (out.fits) return out;
  }
  // Nothing fitted: `out` holds the smallest try, with `fits` false.
  return out;
}

Vec2 MeasureText(const Font& font, const std::string& text, float fontSize, float lineSpacing) {
  std::vector<Line> lines = SplitLines(text);
  float widest = 0.0f;
  for (const Line& l : lines) widest = std::max(widest, LineWidth(font, l));
  return Vec2(widest, BlockHeight(font, lines.size(), lineSpacing)) * fontSize;
}

void BuildTextMesh(Font& font, const std::string& source, const TextStyle& style, const Rect& rect,
                   UiVertexList& out) {
  FittedText fitted{source, style.fontSize, true};
  if (style.fit != TextFit::Overflow) fitted = FitText(font, source, style, rect.size());
  const std::string& text = fitted.text;
  const float fs = fitted.fontSize;
  std::vector<Line> lines = SplitLines(text);
  // Relies on TextAnchor listing three columns for each row: MiddleRight is 5, so column 5 % 3 = 2
  // and row 5 / 3 = 1.
  const int column = static_cast<int>(style.alignment) % 3;  // 0 left, 1 centre, 2 right
  const int row = static_cast<int>(style.alignment) / 3;     // 0 upper, 1 middle, 2 lower
  const float lineStep = font.lineHeight() * style.lineSpacing * fs;
  const float blockHeight = BlockHeight(font, lines.size(), style.lineSpacing) * fs;
  float top = row == 0   ? rect.yMax()
              : row == 1 ? rect.center().y + blockHeight * 0.5f
                         : rect.yMin() + blockHeight;
  float baseline = top - font.ascent() * fs;

  // Bake first: a bake may grow the atlas, which changes every texture coordinate.
  for (const Line& line : lines) {
    for (uint32_t cp : line) font.GetGlyph(cp);
  }
  const Rgba8 color = style.color.ToRgba8();
  const Texture& tex = *font.texture();
  const float tw = static_cast<float>(tex.width()), th = static_cast<float>(tex.height());
  for (const Line& line : lines) {
    float width = LineWidth(font, line) * fs;
    float pen = column == 0   ? rect.xMin()
                : column == 1 ? rect.center().x - width * 0.5f
                              : rect.xMax() - width;
    for (size_t i = 0; i < line.size(); ++i) {
      const Glyph& g = font.GetGlyph(line[i]);
      // A character without an image, such as a space, adds no quad but still moves the pen below.
      if (g.hasImage) {
        Vec2 lo(pen + g.boxMin.x * fs, baseline + g.boxMin.y * fs);
        Vec2 hi(pen + g.boxMax.x * fs, baseline + g.boxMax.y * fs);
        float u0 = g.atlasRect.x / tw, u1 = (g.atlasRect.x + g.atlasRect.width) / tw;
        // Atlas rows count from the top, texture coordinates from the bottom.
        float v0 = 1.0f - g.atlasRect.y / th;
        float v1 = 1.0f - (g.atlasRect.y + g.atlasRect.height) / th;
        // Both arrays run top-left, top-right, bottom-right, bottom-left; the upper corners take
        // v0, the top row of the glyph in the atlas.
        const Vec2 pos[4] = {{lo.x, hi.y}, {hi.x, hi.y}, {hi.x, lo.y}, {lo.x, lo.y}};
        const Vec2 uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
        for (int k = 0; k < 4; ++k) {
          UiVertex v;
          v.position = Vec3(pos[k], 0.0f);
          v.color = color;
          v.uv0 = uv[k];
          v.uv1 = {1.0f, 0.0f};
          out.push_back(v);
        }
      }
      // The same sum as LineWidth, scaled; if the two differed, centred and right-aligned lines
      // would be out of place.
      pen += font.Advance(line[i]) * fs;
      if (i + 1 < line.size()) pen += font.Kerning(line[i], line[i + 1]) * fs;
    }
    baseline -= lineStep;
  }
}

}  // namespace engine
