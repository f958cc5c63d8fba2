// The arrow against the four target kinds, on the scene's own templates: plain hits, the fat
// target's two passes, bombs, Mars targets, and what a frame's order means for the judgement.
#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/render/MeshDraw.h"
#include "game/effects/CameraShake.h"
#include "game/targets/Bomb.h"
#include "game/targets/Fat.h"
#include "game/targets/Mars.h"
#include "tests/game/play/PlayFixture.h"

namespace game::testing {
namespace {

using engine::SceneObject;
using engine::Vec3;

class TargetHitTest : public PlayFixture {
 protected:
  void SetUp() override {
    StartLevel(0, /*empty=*/true);
    Frames();  // the level's own target is gone
  }
  EnemyCreator& creator() { return *gm().enemyCreator; }
  // A still target of `kind` standing on the field at (x, 0, z).
  SceneObject* Place(const engine::Handle<SceneObject>& kind, float x, float z,
                     SceneObject* group = nullptr) {
    SceneObject* parent = group ? group : &enemyGroup();
    return creator().InstantiateEnemy({x, 0.0f, z}, *kind, *parent, false);
  }
  bool Shaking() {
    return CameraShake::instance() && static_cast<bool>(CameraShake::instance()->shakeCoroutine);
  }
};

TEST_F(TargetHitTest, APlainTargetGoesOnTheFirstTouchWithItsEffectShakeAndSound) {
  engine::Handle<SceneObject> target(Place(creator().enemyPrefabs, 10, 12));
  EXPECT_EQ(creator().GetEnemyCount(), 1);
  Stroke({P(10, 6), P(10, 8)});  // then straight on through it
  for (int i = 0; i < 20 && target; ++i) Frames();
  ASSERT_FALSE(target);
  EXPECT_EQ(creator().GetEnemyCount(), 0);
  ASSERT_EQ(effectGroup().childCount(), 1);
  ExpectNear(effectGroup().GetChild(0)->transform.position(), {10, 0, 12}, "effect where it stood");
  EXPECT_TRUE(Shaking());
  EXPECT_TRUE(Played("explosion_1"));
  // The level is judged only when the arrow leaves the field.
  EXPECT_FALSE(Result());
  FramesUntilResult();
  EXPECT_EQ(Result(), true);
}

TEST_F(TargetHitTest, DestroyBlockHidesTheBodyAndWhatHangsOnItButCountsUntilTheFrameEnds) {
  SceneObject* target = Place(creator().enemyPrefabs, 10, 20);
  Enemy* enemy = target->Find<Enemy>();
  SceneObject* hanging = Place(creator().bombPrefabs, 0, 0, enemy->cube.Get());
  enemy->DestroyBlock();
  EXPECT_FALSE(enemy->cube->activeFlag());
  EXPECT_FALSE(hanging->activeInTree());
  EXPECT_FALSE(enemy->idleEf->activeFlag());
  EXPECT_TRUE(target->isDestroying());
  EXPECT_EQ(creator().GetEnemyCount(), 1);
  engine::Handle<SceneObject> gone(hanging);
  Frames();
  EXPECT_EQ(creator().GetEnemyCount(), 0);
  EXPECT_FALSE(gone);
}

TEST_F(TargetHitTest, AFatTargetIsReducedOnLeavingAndDestroyedOnTheNextEntry) {
  engine::Handle<SceneObject> target(Place(creator().fatPrefabs, 10, 12));
  Fat* fat = target->Find<Fat>();
  engine::Handle<SceneObject> firstIdle = fat->idleEf;
  // Up through it, round, and up through it again.
  Stroke({P(10, 8), P(10, 10), P(10, 12), P(10, 14), P(10, 16), P(13, 16), P(13, 8), P(10, 8),
          P(10, 9)});
  for (int i = 0; i < 20 && fat->hp == 2; ++i) Frames();
  ASSERT_TRUE(target);
  ASSERT_EQ(fat->hp, 1);
  // Reduced when the arrow came out at the top, not when it went in.
  EXPECT_GT(arrow().transform().position().z, 12.0f);
  EXPECT_EQ(fat->cube->Find<engine::MeshDraw>()->material, fat->MGGlowCubeSel);
  EXPECT_EQ(fat->cube->transform.localScale(), Vec3(1.0f));
  EXPECT_FALSE(firstIdle);
  ASSERT_TRUE(fat->idleEf);
  EXPECT_EQ(fat->idleEf->parent(), fat->effects.Get());
  EXPECT_EQ(fat->idleEf->name(), "blueIdleEffect");
  ASSERT_EQ(effectGroup().childCount(), 1);
  EXPECT_EQ(effectGroup().GetChild(0)->name(), "vfx_reduce");
  EXPECT_TRUE(Played("explosion_2"));
  EXPECT_EQ(creator().GetEnemyCount(), 1);

  for (int i = 0; i < 20 && target; ++i) Frames();
  EXPECT_FALSE(target);  // the second entry
  EXPECT_TRUE(Played("explosion_1"));
  FramesUntilResult();
  EXPECT_EQ(Result(), true);
}

TEST_F(TargetHitTest, AFatTargetTheArrowNeverLeavesStaysAtTwo) {
  Fat* fat = Place(creator().fatPrefabs, 10, 12)->Find<Fat>();
  Place(creator().bombPrefabs, 10, 12.8f, &bombGroup());  // inside the fat body's reach
  Stroke({P(10, 8), P(10, 10)});
  FramesUntilResult();
  EXPECT_EQ(Result(), false);
  EXPECT_EQ(fat->hp, 2);
  EXPECT_NE(fat->cube->Find<engine::MeshDraw>()->material, fat->MGGlowCubeSel);
}

TEST_F(TargetHitTest, ABombAfterEveryTargetStillFailsAndNoLeaveFollowsTheExplosion) {
  Place(creator().enemyPrefabs, 10, 10);
  engine::Handle<SceneObject> bomb(Place(creator().bombPrefabs, 10, 16, &bombGroup()));
  Stroke({P(10, 6), P(10, 8)});
  FramesUntilResult();
  EXPECT_EQ(creator().GetEnemyCount(), 0);
  EXPECT_EQ(Result(), false);
  EXPECT_TRUE(Played("explosion_arrow"));
  EXPECT_TRUE(bomb);  // bombs stay
  // The arrow is put away at the launcher, its explosion left at the scene's top level.
  EXPECT_FALSE(arrow().object().activeFlag());
  EXPECT_FALSE(arrow().isArrowMoving);
  ExpectNear(arrow().transform().position(), {10, 0.5f, 4.5f}, "at rest");
  ASSERT_NE(scene.FindRoot("vfx_arrowDestroy"), nullptr);
  // Leaving the field is never reported for it: the result stays failed, the level locked.
  Frames(120);
  EXPECT_EQ(Result(), false);
  EXPECT_NE(int(game.dataManager->levelData[0]), 2);
}

TEST_F(TargetHitTest, AFieldWithOnlyBombsLeftClearsWhenTheArrowMissesThem) {
  Place(creator().bombPrefabs, 14, 16, &bombGroup());
  Stroke({P(10, 6), P(10, 8)});
  FramesUntilResult();
  EXPECT_EQ(Result(), true);
}

TEST_F(TargetHitTest, TheLastMoonOfAMarsMovesItToTheBombGroup) {
  SceneObject* mars = Place(creator().marsPrefabs, 10, 20);
  SceneObject* moons = mars->FindChild("marsCube");
  ASSERT_EQ(moons->childCount(), 2);
  engine::Handle<SceneObject> left(moons->GetChild(0)), right(moons->GetChild(1));
  Vec3 l = left->transform.position(), r = right->transform.position();
  Vec3 before = mars->transform.position();
  // Up through the left moon, over the top, down through the right one, and out below.
  Stroke({P(l.x, 10), P(l.x, 15), P(l.x, 19), P(l.x, 21), P(l.x, 25), P(r.x, 25), P(r.x, 21),
          P(r.x, 19), P(r.x, 15), P(r.x, 14)});
  FramesUntilResult();
  EXPECT_FALSE(left);
  EXPECT_FALSE(right);
  EXPECT_EQ(mars->parent(), &bombGroup());
  ExpectNear(mars->transform.position(), before, "world placement kept");
  EXPECT_EQ(Result(), true);
}

TEST_F(TargetHitTest, AnEarlierMoonLeavesTheMarsCountedAndItsBodyExplodesTheArrow) {
  SceneObject* mars = Place(creator().marsPrefabs, 10, 20);
  Vec3 l = mars->FindChild("marsCube")->GetChild(0)->transform.position();
  Stroke({P(l.x, 10), P(l.x, 15), P(l.x, 19), P(l.x, 21), P(l.x, 25), P(10, 25), P(10, 24)});
  FramesUntilResult();
  EXPECT_EQ(mars->parent(), &enemyGroup());
  EXPECT_EQ(mars->FindChild("marsCube")->childCount(), 1);
  EXPECT_EQ(Result(), false);
  EXPECT_TRUE(Played("explosion_arrow"));
}

TEST_F(TargetHitTest, TwoMoonsHitInOneFrameStillSpendTheMars) {
  SceneObject* mars = Place(creator().marsPrefabs, 10, 20);
  SceneObject* moons = mars->FindChild("marsCube");
  engine::Collider& arrowCollider = *arrow().object().Find<engine::Collider>();
  moons->GetChild(0)->Find<Enemy>()->OnOverlapBegin(arrowCollider);
  moons->GetChild(1)->Find<Enemy>()->OnOverlapBegin(arrowCollider);
  EXPECT_EQ(mars->parent(), &bombGroup());
}

TEST_F(TargetHitTest, ATargetHitInTheFrameTheArrowLeavesStillCounts) {
  engine::Handle<SceneObject> target(Place(creator().enemyPrefabs, 10, 39));
  // One frame takes the arrow from (10, 36) through the target and over the edge.
  Stroke({P(10, 36), P(10, 45), P(10, 46)});
  FramesUntilResult();
  EXPECT_FALSE(target);  // it was hit...
  EXPECT_TRUE(Played("explosion_1"));
  EXPECT_EQ(Result(), false);  // ...but still there when the field was judged
}

TEST_F(TargetHitTest, OnlyTheArrowTriggersHits) {
  SceneObject* target = Place(creator().enemyPrefabs, 10, 20);
  SceneObject* other = scene.CreateObject("stray");
  other->transform.SetPosition({10, 0.5f, 18});
  auto* box = other->Add<engine::CollisionBox>();
  box->isTrigger = true;
  Frames();
  other->transform.SetPosition({10, 0.5f, 22});  // sweeps through the target
  Frames(2);
  EXPECT_FALSE(target->isDestroying());
  EXPECT_EQ(creator().GetEnemyCount(), 1);
}

TEST_F(TargetHitTest, TheArrowDestroysWhatIsTaggedEnemyOutright) {
  SceneObject* thing = scene.CreateObject("thing");
  thing->tag = "ENEMY";
  thing->transform.SetPosition({10, 0, 12});
  auto* box = thing->Add<engine::CollisionBox>();
  box->isTrigger = true;
  box->size = {1, 2, 1};
  engine::Handle<SceneObject> h(thing);
  Stroke({P(10, 6), P(10, 8)});
  for (int i = 0; i < 20 && h; ++i) Frames();
  EXPECT_FALSE(h);
  EXPECT_TRUE(Played("phaserUp1"));
  EXPECT_EQ(effectGroup().childCount(), 0);  // no destruction effect: it is no target
}

}  // namespace
}  // namespace game::testing
