#pragma once
// A level's field in small, for a row of "My levels": the field's outline and a dot a target
// in its kind's colour, where it stands at the start. One widget; its rect is the field.
#include <vector>

#include "engine/ui/Sprite.h"
#include "engine/ui/UiDrawable.h"
#include "game/levels/LevelCatalogue.h"

namespace game {

class LevelPreview : public engine::Cloneable<LevelPreview, engine::UiDrawable> {
 public:
  engine::Sprite dot;  // a soft round dot; its middle draws the outline

  void Show(const LevelDescription& level);

  const std::shared_ptr<engine::Texture>& mainTexture() const override { return dot.texture; }

 protected:
  void BuildQuads(engine::UiVertexList& out, const engine::Rect& rect) override;

 private:
  struct Dot {
    engine::Vec2 xz;
    engine::Color color;
    float size;
  };
  std::vector<Dot> dots_;
};

}  // namespace game
