/*
 * Checks that the finished game scene carries its visual effects and that play sets them going and
 * brings them to rest again. The fixture supplies the scene and a scripted finger; the tests step
 * frames and read the state of the effect components, not the picture.
 */
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "game/effects/ElasticEffect.h"
#include "game/effects/ElasticSegment.h"
#include "game/effects/GlitchBurst.h"
#include "game/effects/GlitchCameraShader.h"
#include "game/effects/UIGradient.h"
#include "tests/game/play/PlayFixture.h"

namespace game {
namespace {

using testing::P;

class EffectsAuthoringTest : public testing::PlayFixture {
 protected:
  GlitchCameraShader& glitch() { return *game.camera->object().Find<GlitchCameraShader>(); }
  ElasticEffect& tail() {
    return *arrow().obj_arrow->FindChild("elasticTail")->Find<ElasticEffect>();
  }
  // The largest turn of any tail segment away from its rest rotation, in degrees. Multiplying by
  // the inverse of the rest rotation leaves just the difference. The angle can come out anywhere
  // up to 360, so 350 is counted as 10, the shorter way round.
  float MostBentBead() {
    float most = 0.0f;
    for (auto& s : tail().elasticSegments) {
      engine::Quat q = s->transform().localRotation() * glm::inverse(s->defaultRotation);
      const float a = glm::degrees(glm::angle(glm::normalize(q)));
      most = std::max(most, std::min(a, 360.0f - a));
    }
    return most;
  }
};

TEST_F(EffectsAuthoringTest, TheGameWearsItsEffects) {
  engine::SceneObject& ui = game.uiManager->object();
  EXPECT_NE(ui.FindChild("StartMenuCanvas/TitleObject/txt_neo")->Find<UITextGradient>(), nullptr);
  EXPECT_NE(ui.FindChild("ResultCanvas/clear/txt_clear")->Find<UITextGradient>(), nullptr);
  EXPECT_NE(ui.FindChild("StartMenuCanvas/btn_start")->Find<UIGradient>(), nullptr);
  EXPECT_NE(ui.FindChild("ResultCanvas/btn_restart")->Find<UIGradient>(), nullptr);
  EXPECT_NE(game.camera->object().Find<GlitchBurst>(), nullptr);
  EXPECT_FALSE(glitch().enabled()) << "the glitch waits for an explosion";
  EXPECT_EQ(tail().elasticSegments.size(), 5u);
}

TEST_F(EffectsAuthoringTest, AnExplodingArrowGlitchesTheCameraForAMoment) {
  StartLevel(0, true);
  Frames();
  arrow().ExplosionArrow();
  Frames();
  EXPECT_TRUE(glitch().enabled());
  EXPECT_NE(glitch().GetMaterial(), nullptr);
  Frames(40);  // 0.6 s
  EXPECT_FALSE(glitch().enabled());
  EXPECT_EQ(glitch().GetMaterial(), nullptr);
}

TEST_F(EffectsAuthoringTest, TheTailBendsInFlightAndRestsWhenTheArrowIsPutBack) {
  StartLevel(0, true);
  Frames();
  // A brisk zigzag: a unit ahead a frame, a unit to the side every fourth.
  std::vector<engine::Vec3> stroke;
  // Points 0 to 3 lie at x 9.5, points 4 to 7 at 10.5 and so on, while z runs from 5 to 28.
  for (int i = 0; i < 24; ++i) stroke.push_back(P(10 + ((i / 4) % 2 ? 0.5f : -0.5f), 5 + i));
  Stroke(stroke);
  float most = 0.0f;
  for (int i = 0; i < 24; ++i) {
    Frames();
    // The bend comes and goes during the flight, so the peak is collected frame by frame.
    most = std::max(most, MostBentBead());
  }
  EXPECT_GT(most, 3.0f) << "the turns should swing the tail";
  EXPECT_LT(most, 60.0f) << "but not fold it over";
  ASSERT_GT(FramesUntilResult(), 0);
  StartLevel(0, true);  // the next try puts the arrow back on the launcher
  // No frame has run since StartLevel, so the reset itself must restore the rest rotations
  // exactly.
  EXPECT_EQ(MostBentBead(), 0.0f);
  Frames();
  EXPECT_LT(MostBentBead(), 1e-3f) << "the jump back does not whip the tail";
}

}  // namespace
}  // namespace game
