#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Scene.h"
#include "game/effects/ElasticEffect.h"
#include "game/effects/ElasticSegment.h"

namespace game {
namespace {

using engine::Quat;
using engine::Vec3;

constexpr float kDt = 1.0f / 60.0f;

// The angle of a rotation in degrees, and its axis.
float Degrees(Quat q) { return glm::degrees(glm::angle(glm::normalize(q))); }

// A root with a tail of three segments, each one unit behind the last: root, a, b, c.
struct Chain {
  engine::Scene scene{3};
  engine::SceneObject* root = scene.CreateObject("root");
  engine::SceneObject* seg[3];
  ElasticEffect* effect = nullptr;

  explicit Chain(bool preEquipMiddle = false) {
    engine::SceneObject* parent = root;
    for (int i = 0; i < 3; ++i) {
      seg[i] = scene.CreateObject(std::string(1, static_cast<char>('a' + i)), parent);
      seg[i]->transform.SetLocalPosition({0, 0, -1});
      parent = seg[i];
    }
    if (preEquipMiddle) seg[1]->Add<ElasticSegment>()->index = 42;
  }
  void Equip(float elasticity = 10.0f, float slackness = 0.0f) {
    effect = root->Add<ElasticEffect>();
    effect->elasticity = elasticity;
    effect->slackness = slackness;
  }
  ElasticSegment* Segment(int i) const { return seg[i]->Find<ElasticSegment>(); }
  Quat Rotation(int i) const { return seg[i]->transform.localRotation(); }
  // Moves the root by `step` a frame for `frames` frames.
  void Move(Vec3 step, int frames) {
    for (int f = 0; f < frames; ++f) {
      root->transform.SetPosition(root->transform.position() + step);
      scene.RunFrame(kDt);
    }
  }
};

TEST(ElasticEffectTest, EquipsTheDescendantsInHierarchyOrder) {
  Chain c;
  c.Equip();
  ASSERT_EQ(c.effect->elasticSegments.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(c.effect->elasticSegments[i].Get(), c.Segment(i));
    EXPECT_EQ(c.Segment(i)->index, i + 1);
    EXPECT_EQ(c.Segment(i)->earlierPosition, c.seg[i]->transform.position());
  }
}

TEST(ElasticEffectTest, AChainAtRestDoesNotBendAndSpringsBackDeeperSegmentsFaster) {
  Chain c;
  c.Equip();
  c.scene.RunFrame(kDt);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(Degrees(c.Rotation(i)), 0.0f, 1e-3f);
  // Knocked off rest by 10 degrees, each only turns back: by about 4 x index per second.
  for (int i = 0; i < 3; ++i) {
    c.seg[i]->transform.SetLocalRotation(engine::AngleAxis(10.0f, {0, 0, 1}));
  }
  c.scene.RunFrame(kDt);
  EXPECT_NEAR(Degrees(c.Rotation(0)), 10.0f * (1 - 4.0f / 60), 0.05f);
  EXPECT_NEAR(Degrees(c.Rotation(2)), 10.0f * (1 - 12.0f / 60), 0.05f);
  for (int f = 0; f < 200; ++f) c.scene.RunFrame(kDt);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(Degrees(c.Rotation(i)), 0.0f, 0.01f);
}

TEST(ElasticEffectTest, MotionAlongLocalXTiltsAboutZAndSlacknessOneAccumulates) {
  Chain c;
  c.Equip(10.0f, 1.0f);
  c.Move({0.1f, 0, 0}, 1);
  // One unit of elasticity a unit: 0.1 along +x tilts segment 1 by one degree about +z.
  const Quat first = c.Rotation(0);
  EXPECT_NEAR(Degrees(first), 1.0f, 1e-3f);
  EXPECT_NEAR(glm::axis(first).z, 1.0f, 1e-3f);
  c.Move({0.1f, 0, 0}, 4);
  EXPECT_NEAR(Degrees(c.Rotation(0)), 5.0f, 0.1f) << "the tilts add up, nothing springs back";
  // Springing back at the full rate, segment 1 gives back about 6.7 % of its tilt a frame.
  Chain springy;
  springy.Equip(10.0f, 0.0f);
  springy.Move({0.1f, 0, 0}, 5);
  EXPECT_NEAR(Degrees(springy.Rotation(0)), 4.08f, 0.05f);
  // Motion along local y causes no tilt.
  Chain lifted;
  lifted.Equip(10.0f, 1.0f);
  lifted.Move({0, 0.1f, 0}, 5);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(Degrees(lifted.Rotation(i)), 0.0f, 1e-3f);
}

TEST(ElasticEffectTest, FirstChildOnlyHoldsTheOthersUntilTheFlagClears) {
  Chain c;
  c.Equip(10.0f, 1.0f);
  c.effect->bendFirstChildOnly = true;
  const Vec3 start1 = c.Segment(1)->earlierPosition;
  c.Move({0.1f, 0, 0}, 5);
  EXPECT_GT(Degrees(c.Rotation(0)), 4.0f);
  EXPECT_EQ(Degrees(c.Rotation(1)), 0.0f);
  EXPECT_EQ(Degrees(c.Rotation(2)), 0.0f);
  EXPECT_EQ(c.Segment(1)->earlierPosition, start1);
  // Cleared: the others react at once to all the motion since they were set up.
  c.effect->bendFirstChildOnly = false;
  c.scene.RunFrame(kDt);
  EXPECT_GT(Degrees(c.Rotation(1)), 4.0f);
  EXPECT_GT(Degrees(c.Rotation(2)), 4.0f);
}

TEST(ElasticEffectTest, InvertedMirrorsEveryTilt) {
  Chain plain, mirrored;
  plain.Equip(10.0f, 0.3f);
  mirrored.Equip(10.0f, 0.3f);
  mirrored.effect->inverted = true;
  for (Chain* c : {&plain, &mirrored}) {
    c->Move({0.1f, 0, 0.05f}, 3);
    c->Move({-0.05f, 0, 0.1f}, 3);
  }
  for (int i = 0; i < 3; ++i) {
    const Quat a = plain.Rotation(i), b = mirrored.Rotation(i);
    EXPECT_GT(Degrees(a), 0.5f);
    EXPECT_NEAR(Degrees(a), Degrees(b), 0.05f) << i;
    EXPECT_LT(glm::dot(glm::axis(a), glm::axis(b)), -0.99f) << i;
  }
}

TEST(ElasticEffectTest, APreEquippedDescendantIsLeftAlone) {
  Chain c(true);
  c.Equip(10.0f, 1.0f);
  ASSERT_EQ(c.effect->elasticSegments.size(), 2u);
  EXPECT_EQ(c.effect->elasticSegments[0].Get(), c.Segment(0));
  EXPECT_EQ(c.effect->elasticSegments[1].Get(), c.Segment(2));
  EXPECT_EQ(c.Segment(1)->index, 42);
  EXPECT_EQ(c.Segment(2)->index, 3);  // it still counts its place in the hierarchy
  c.Move({0.1f, 0, 0}, 3);
  EXPECT_EQ(Degrees(c.Rotation(1)), 0.0f);
  EXPECT_GT(Degrees(c.Rotation(2)), 1.0f);
}

TEST(ElasticEffectTest, AResetAfterATeleportLeavesTheChainAtRest) {
  Chain c;
  c.Equip(10.0f, 0.0f);
  c.Move({0.1f, 0, 0}, 3);
  ASSERT_GT(Degrees(c.Rotation(0)), 0.5f);
  c.root->transform.SetPosition({50, 0, 0});
  c.effect->ResetSegments();
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Degrees(c.Rotation(i)), 0.0f);
    EXPECT_EQ(c.Segment(i)->earlierPosition, c.seg[i]->transform.position());
  }
  c.scene.RunFrame(kDt);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(Degrees(c.Rotation(i)), 0.0f, 1e-3f) << "no whip";
}

// Moves its object in OnAfterFrame: the elastic step must still see it that frame.
class LateMover : public engine::Cloneable<LateMover> {
 public:
  void OnAfterFrame() override {
    transform().SetPosition(transform().position() + Vec3(0.1f, 0, 0));
  }
};

TEST(ElasticEffectTest, SegmentsStepAfterEveryAfterFrameStep) {
  Chain c;
  c.Equip(10.0f, 1.0f);
  c.root->Add<LateMover>();  // created after the effect: its OnAfterFrame runs later
  c.scene.RunFrame(kDt);
  EXPECT_NEAR(Degrees(c.Rotation(0)), 1.0f, 1e-3f)
      << "moved in OnAfterFrame, bent in the same frame";
  // Disabled, the effect does not step its segments.
  c.effect->SetEnabled(false);
  c.scene.RunFrame(kDt);
  EXPECT_NEAR(Degrees(c.Rotation(0)), 1.0f, 1e-3f);
}

}  // namespace
}  // namespace game
