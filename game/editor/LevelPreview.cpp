/*
 * Draws a small picture of a level. Show turns the targets into coloured dots in world units and
 * asks for a rebuild; BuildQuads scales them to the widget's rect and paints the background, the
 * outline and the dots in that order.
 */
#include "game/editor/LevelPreview.h"

#include "engine/ui/Image.h"
#include "game/editor/LevelDraft.h"
#include "game/targets/TargetColors.h"

namespace game {

namespace {

// The field as the game shows it: 22.5 by 40 units, x = 10 and z = 20 at its centre.
constexpr engine::Vec2 kPreviewFieldCentre{10.0f, 20.0f};
constexpr engine::Vec2 kPreviewFieldSize{22.5f, 40.0f};

}  // namespace

void LevelPreview::Show(const LevelDescription& level) {
  dots_.clear();
  for (const TargetPlacement& t : level.targets) {
    if (t.attachment) continue;  // it hangs under its carrier, drawn there
    float x = 0, z = 0;
    GridPointPosition(t.point, x, z);
    // Sizes are in world units, with Mars slightly larger than the other kinds.
    dots_.push_back({{x, z}, KindColor(t.kind), t.kind == TargetKind::Mars ? 7.0f : 6.0f});
  }
  MarkForRebuild();
}

void LevelPreview::BuildQuads(engine::UiVertexList& out, const engine::Rect& rect) {
  if (!dot.valid()) return;
  engine::Vec2 perUnit = engine::Vec2(rect.width, rect.height) / kPreviewFieldSize;
  engine::Vec2 lo{rect.x, rect.y}, hi{rect.x + rect.width, rect.y + rect.height};
  // The sprite's middle texel gives a solid colour, so background, edges and dots all draw from
  // one texture.
  engine::Vec2 solid = dot.Uv({0.5f, 0.5f});
  engine::Rgba8 field = engine::Color{0.02f, 0.03f, 0.08f, 1.0f}.ToRgba8();
  engine::Rgba8 edge = engine::Color{0.17f, 0.94f, 1.0f, 0.85f}.ToRgba8();
  engine::AddQuad(out, lo, hi, solid, solid, field);
  const float w = 1.5f;
  engine::AddQuad(out, lo, {hi.x, lo.y + w}, solid, solid, edge);
  engine::AddQuad(out, {lo.x, hi.y - w}, hi, solid, solid, edge);
  engine::AddQuad(out, lo, {lo.x + w, hi.y}, solid, solid, edge);
  engine::AddQuad(out, {hi.x - w, lo.y}, hi, solid, solid, edge);
  engine::Vec2 uvLo = dot.Uv({0, 0}), uvHi = dot.Uv({1, 1});
  for (const Dot& d : dots_) {
    // The offset is taken from the field's low corner at (-1.25, 0): a target at x = 1 lies 2.25
    // units in, a tenth of the width.
    engine::Vec2 at = lo + (d.xz - (kPreviewFieldCentre - kPreviewFieldSize * 0.5f)) * perUnit;
    // The scale on x alone sets both sides, which keeps dots square; the extra unit on each side
    // keeps them visible in a very small rect.
    engine::Vec2 half(d.size * perUnit.x * 0.5f + 1.0f);
    engine::AddQuad(out, at - half, at + half, uvLo, uvHi, d.color.ToRgba8());
  }
}

}  // namespace game
