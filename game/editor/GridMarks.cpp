/*
 * Draws the editor's overlay as plain quads: first the field's four edges, then the grid dots,
 * then the marks last so that they lie on top. Callers collect marks, with AddLine for dotted
 * joins, and hand them over with SetMarks, which asks for a rebuild. BuildQuads then maps world
 * positions to the canvas.
 */
#include "game/editor/GridMarks.h"

#include <cmath>

#include "engine/ui/Image.h"
#include "game/editor/LevelDraft.h"
#include "game/levels/LevelCatalogue.h"

namespace game {

void GridMarks::SetMarks(std::vector<Mark> marks) {
  marks_ = std::move(marks);
  MarkForRebuild();
}

void GridMarks::AddLine(std::vector<Mark>& marks, engine::Vec2 a, engine::Vec2 b,
                        engine::Color color) {
  float length = glm::length(b - a);
  // Both ends are left out, since the loop runs from 1 to steps - 1: a length of 2 gives 4 steps
  // and 3 dots. Equal points give one step and no dot, so nothing is divided by zero.
  int steps = std::max(1, static_cast<int>(std::ceil(length / 0.5f)));
  for (int i = 1; i < steps; ++i) {
    float t = static_cast<float>(i) / static_cast<float>(steps);
    marks.push_back({a + (b - a) * t, 10.0f, color});
  }
}

void GridMarks::BuildQuads(engine::UiVertexList& out, const engine::Rect& rect) {
  if (!dot.valid()) return;
  // One scale taken from the height serves both axes, so the field keeps its proportions whatever
  // the canvas width.
  float perUnit = rect.height / viewHeight;
  engine::Vec2 centre = rect.center();
  auto canvasAt = [&](engine::Vec2 xz) { return centre + (xz - viewCentre) * perUnit; };
  auto put = [&](engine::Vec2 xz, float size, engine::Rgba8 c, bool outline = false) {
    const engine::Sprite& s = outline && ring.valid() ? ring : dot;
    engine::Vec2 uvLo = s.Uv({0, 0}), uvHi = s.Uv({1, 1});
    engine::Vec2 at = canvasAt(xz);
    engine::Vec2 half(size * 0.5f);
    engine::AddQuad(out, at - half, at + half, uvLo, uvHi, c);
  };
  // The field's edges, where the arrow leaves it: solid bars from the dot's opaque middle.
  engine::Vec2 solid = dot.Uv({0.5f, 0.5f});
  auto bar = [&](engine::Vec2 lo, engine::Vec2 hi, engine::Rgba8 c) {
    engine::AddQuad(out, lo, hi, solid, solid, c);
  };
  engine::Vec2 lo = canvasAt(fieldCentre - fieldSize * 0.5f);
  engine::Vec2 hi = canvasAt(fieldCentre + fieldSize * 0.5f);
  engine::Rgba8 edge = (offField ? engine::Color{1.0f, 0.3f, 0.4f, 0.95f}
                                 : color() * engine::Color{0.17f, 0.94f, 1.0f, 0.7f})
                           .ToRgba8();
  const float w = offField ? 6.0f : 3.0f;
  // These two bars reach out by w to fill the corners; the side bars stop at lo.y and hi.y so that
  // the translucent corners are not drawn twice.
  bar({lo.x - w, lo.y - w}, {hi.x + w, lo.y}, edge);
  bar({lo.x - w, hi.y}, {hi.x + w, hi.y + w}, edge);
  bar({lo.x - w, lo.y}, {lo.x, hi.y}, edge);
  bar({hi.x, lo.y}, {hi.x + w, hi.y}, edge);
  // The points: light enough on the night field to read (about 6:1 at a dot's middle), every
  // fifth larger.
  engine::Rgba8 plainDot = (color() * engine::Color{0.75f, 0.85f, 1.0f, 0.8f}).ToRgba8();
  engine::Rgba8 fifthDot = (color() * engine::Color{0.85f, 0.95f, 1.0f, 0.95f}).ToRgba8();
  for (int p = 0; p < kCatalogueGridPoints; ++p) {
    float x = 0, z = 0;
    GridPointPosition(p, x, z);
    // Columns start at x = 1 and rows at z = 5, so the remainders 4 and 0 put the larger dots on
    // world x and z that are multiples of 5.
    bool fifth = (p / 35) % 5 == 4 || (p % 35) % 5 == 0;
    put({x, z}, fifth ? 12.0f : 9.0f, fifth ? fifthDot : plainDot);
  }
  for (const Mark& m : marks_) put(m.xz, m.size, m.color.ToRgba8(), m.ring);
}

}  // namespace game
