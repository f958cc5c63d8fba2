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
  int steps = std::max(1, static_cast<int>(std::ceil(length / 0.5f)));
  for (int i = 1; i < steps; ++i) {
    float t = static_cast<float>(i) / static_cast<float>(steps);
    marks.push_back({a + (b - a) * t, 10.0f, color});
  }
}

void GridMarks::BuildQuads(engine::UiVertexList& out, const engine::Rect& rect) {
  if (!dot.valid()) return;
  float perUnit = rect.height / 40.0f;
  engine::Vec2 centre = rect.center();
  auto put = [&](engine::Vec2 xz, float size, engine::Rgba8 c, bool outline = false) {
    const engine::Sprite& s = outline && ring.valid() ? ring : dot;
    engine::Vec2 uvLo = s.Uv({0, 0}), uvHi = s.Uv({1, 1});
    engine::Vec2 at = centre + engine::Vec2((xz.x - 10.0f) * perUnit, (xz.y - 20.0f) * perUnit);
    engine::Vec2 half(size * 0.5f);
    engine::AddQuad(out, at - half, at + half, uvLo, uvHi, c);
  };
  engine::Rgba8 faint = (color() * engine::Color{1, 1, 1, 0.35f}).ToRgba8();
  for (int p = 0; p < kCatalogueGridPoints; ++p) {
    float x = 0, z = 0;
    GridPointPosition(p, x, z);
    put({x, z}, 8.0f, faint);
  }
  for (const Mark& m : marks_) put(m.xz, m.size, m.color.ToRgba8(), m.ring);
}

}  // namespace game
