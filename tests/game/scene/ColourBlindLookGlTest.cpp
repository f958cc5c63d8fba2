// The colour-blind look on a real GL context: a level with one target of each kind, still, in
// a row across the field, drawn with and without the look, then compared in grey. With the
// look every kind's picture differs from every other's by far more than without it, where
// plain and fat (cyan and amber) and bomb and Mars (red and violet) are nearly alike in grey.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/storage/Storage.h"
#include "game/levels/LevelCatalogueLoader.h"
#include "game/play/PlayState.h"
#include "game/progress/DataManager.h"
#include "game/scene/GameScene.h"
#include "game/settings/PlayerSettings.h"
#include "tests/engine/render/GlFixture.h"

namespace game {
namespace {

using engine::Pixmap;
using engine::Vec2;
using engine::Vec3;

// Grid points on one row (z = 20), at x = 4, 8, 12 and 16: plain, bomb, fat, Mars (whose own
// moons sit 2 to either side of it).
constexpr std::array<int, 4> kPoints{120, 260, 400, 540};
constexpr std::array<TargetKind, 4> kKinds{TargetKind::Plain, TargetKind::Bomb, TargetKind::Fat,
                                           TargetKind::Mars};
constexpr int kPatch = 11;                   // samples to either side of a target's centre
constexpr float kMinimumDifference = 0.12f;  // 1 minus the correlation, see Difference

std::shared_ptr<const LevelCatalogue> AllFourKinds() {
  CatalogueLoad shipped = LoadLevelCatalogue(DefaultLevelCataloguePath());
  EXPECT_TRUE(shipped.ok()) << shipped.error;
  LevelCatalogue catalogue = *shipped.catalogue;
  LevelDescription& level = catalogue.levels[0];
  level.targets.clear();
  level.hint = false;
  for (size_t i = 0; i < kKinds.size(); ++i) {
    TargetPlacement t;
    t.number = static_cast<int>(i) + 1;
    t.kind = kKinds[i];
    t.point = kPoints[i];
    t.group = DefaultGroup(t.kind);
    t.turning = false;
    level.targets.push_back(t);
  }
  return std::make_shared<const LevelCatalogue>(std::move(catalogue));
}

using Grey = std::vector<float>;

float Luma(engine::Rgba8 c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

class ColourBlindLookGlTest : public engine::testing::GlTest {
 protected:
  std::pair<int, int> WindowSize() const override { return {450, 800}; }

  // The grey patches around the four targets after the level has stood for half a second.
  std::array<Grey, 4> Patches(bool look) {
    engine::Scene scene(1);
    GameScene game = BuildGameScene(scene, AllFourKinds());
    settings::SetColourBlindLook(scene, look);
    RenderFrames(scene, 1);
    game.dataManager->gameLevel = 0;
    game.play->StartGame();
    Pixmap shot = RenderFrames(scene, 30);
    std::array<Grey, 4> patches;
    engine::Camera* camera = engine::Camera::Primary(scene);
    for (size_t k = 0; k < kPoints.size(); ++k) {
      int p = kPoints[k];
      Vec3 world(1 + p / 35, 0.5f, 5 + p % 35);
      Vec3 at = camera->WorldToScreen(world);
      // Samples over 0.9 units to either side, whatever the window's pixels a unit.
      float step = (camera->WorldToScreen(world + Vec3(0.9f, 0, 0)).x - at.x) / kPatch;
      for (int dy = -kPatch; dy <= kPatch; ++dy) {
        for (int dx = -kPatch; dx <= kPatch; ++dx) {
          patches[k].push_back(Luma(PixelAt(shot, Vec2(at.x + dx * step, at.y + dy * step))));
        }
      }
    }
    return patches;
  }
};

// How unlike two patches are in pattern, whatever their brightness: 1 minus the correlation of
// their grey values (0 for the same picture, 1 for unrelated ones).
float Difference(const Grey& a, const Grey& b) {
  auto mean = [](const Grey& g) {
    float sum = 0.0f;
    for (float v : g) sum += v;
    return sum / static_cast<float>(g.size());
  };
  float ma = mean(a), mb = mean(b), ab = 0.0f, aa = 0.0f, bb = 0.0f;
  for (size_t i = 0; i < a.size(); ++i) {
    ab += (a[i] - ma) * (b[i] - mb);
    aa += (a[i] - ma) * (a[i] - ma);
    bb += (b[i] - mb) * (b[i] - mb);
  }
  return 1.0f - ab / std::sqrt(std::max(aa * bb, 1e-6f));
}

TEST_F(ColourBlindLookGlTest, EveryKindDiffersFromEveryOtherInGrey) {
  std::array<Grey, 4> plain = Patches(false), marked = Patches(true);
  const char* names[] = {"plain", "bomb", "fat", "Mars"};
  float closestPlain = 2.0f, closestMarked = 2.0f;
  for (size_t i = 0; i < 4; ++i) {
    for (size_t j = i + 1; j < 4; ++j) {
      float without = Difference(plain[i], plain[j]), with = Difference(marked[i], marked[j]);
      SCOPED_TRACE(::testing::Message() << names[i] << " against " << names[j] << ": " << without
                                        << " without the look, " << with << " with it");
      EXPECT_GT(with, kMinimumDifference);
      closestPlain = std::min(closestPlain, without);
      closestMarked = std::min(closestMarked, with);
    }
  }
  // The look is what makes the closest pair tell apart.
  EXPECT_GT(closestMarked, closestPlain * 4.0f);
}

}  // namespace
}  // namespace game
