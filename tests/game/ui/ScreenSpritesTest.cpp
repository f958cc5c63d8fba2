#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/UiSystem.h"
#include "game/ui/ScreenSprites.h"

namespace game {
namespace {

// The build's bake holds exactly what the code paints now, so a start that copies it shows the
// same screens as one that paints them.
TEST(ScreenSpritesTest, TheBuildsBakeMatchesThePaintedPictures) {
  engine::Scene baked, painted;
  engine::LogCapture log;
  auto& bakedUi = baked.System<engine::UiSystem>();
  auto& paintedUi = painted.System<engine::UiSystem>();
  ScreenSprites::Create(bakedUi, baked.System<engine::Assets>());
  EXPECT_FALSE(log.Contains("not baked"));
  ScreenSprites::Create(paintedUi, nullptr);
  EXPECT_EQ(bakedUi.atlas()->pixels().height, paintedUi.atlas()->pixels().height);
  EXPECT_TRUE(bakedUi.atlas()->pixels().pixels == paintedUi.atlas()->pixels().pixels);
}

TEST(ScreenSpritesTest, WithoutABakeThePicturesArePainted) {
  engine::Scene scene;
  engine::LogCapture log;
  scene.System<engine::Assets>().SetRoot("/nonexistent-assets");
  ScreenSprites s =
      ScreenSprites::Create(scene.System<engine::UiSystem>(), scene.System<engine::Assets>());
  EXPECT_TRUE(log.Contains("not baked"));
  EXPECT_TRUE(s.starBig.valid());
  EXPECT_EQ(s.starBig.rect.width, 256);
}

}  // namespace
}  // namespace game
