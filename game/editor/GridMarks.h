#pragma once
// The editor's marks over the play field: a dot on each of the 665 grid points (every fifth
// row and column a little larger, to count by), the field's edges, an outline around the
// chosen target and its motion's points, joined by dotted lines. One widget stretched over its
// canvas; the field's world (x, z) maps to it as the main camera shows the field
// (`viewHeight` world units over the canvas height, `viewCentre` at the centre).
#include <vector>

#include "engine/math/Math.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiDrawable.h"

namespace game {

class GridMarks : public engine::Cloneable<GridMarks, engine::UiDrawable> {
 public:
  struct Mark {
    engine::Vec2 xz{0.0f};
    float size = 0;  // canvas units across
    engine::Color color;
    bool ring = false;  // the outline, not the dot
  };

  engine::Sprite dot;   // a soft round dot
  engine::Sprite ring;  // an outline around a chosen point (the same atlas as the dot)
  float viewHeight = 40.0f;
  engine::Vec2 viewCentre{10.0f, 20.0f};
  // The field's boundary (world x, z), where the arrow leaves it; the scene sets it.
  engine::Vec2 fieldCentre{10.0f, 20.0f};
  engine::Vec2 fieldSize{22.5f, 40.0f};
  bool offField = false;  // a drag would take a target off: the edges are lit red

  // Replaces every mark (the grid's dots are always drawn).
  void SetMarks(std::vector<Mark> marks);
  // Adds dots every half unit from `a` to `b` (both world x, z).
  static void AddLine(std::vector<Mark>& marks, engine::Vec2 a, engine::Vec2 b,
                      engine::Color color);

  const std::shared_ptr<engine::Texture>& mainTexture() const override { return dot.texture; }

 protected:
  void BuildQuads(engine::UiVertexList& out, const engine::Rect& rect) override;

 private:
  std::vector<Mark> marks_;
};

}  // namespace game
