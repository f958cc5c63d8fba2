#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshDraw.h"
#include "engine/tween/MotionSystem.h"
#include "game/builder/EnemyCreator.h"
#include "game/builder/EnemyPlane.h"
#include "game/targets/RotateEnemy.h"
#include "game/targets/TargetSizes.h"
#include "tests/game/builder/LevelFixture.h"
#include "tests/game/levels/CatalogueTable.h"

namespace game {
namespace {

using engine::SceneObject;
using engine::Vec3;
using testing::ExpectNear;
using testing::kDt;

using EnemyCreatorTest = testing::LevelTest;

int TurningParts(const SceneObject& o, bool on) {
  int n = 0;
  for (RotateEnemy* r : o.FindAllInChildren<RotateEnemy>(true)) n += r->isRotateAble == on;
  return n;
}

TEST_F(EnemyCreatorTest, EveryLevelPlacesAndCountsItsDesignedTargets) {
  for (const testing::CatalogueRow& row : testing::kCatalogueRows) {
    SCOPED_TRACE(::testing::Message() << "level " << row.level);
    Build(row.level);
    EXPECT_EQ(static_cast<int>(creator().enemyObjs.size()), row.targets);
    EXPECT_EQ(creator().GetEnemyCount(), row.counted);
    // The hand is hidden for every level and shown again only for level 0.
    const std::vector<bool> expected =
        row.level == 0 ? std::vector<bool>{false, true} : std::vector<bool>{false};
    EXPECT_EQ(tutorial->calls, expected);
  }
}

TEST_F(EnemyCreatorTest, LevelZeroIsOneTurningPlainTargetOnThePointInTheMiddle) {
  Build(0);
  ASSERT_EQ(creator().enemyObjs.size(), 1u);
  SceneObject& t = Target(1);
  EXPECT_EQ(t.name(), creator().enemyPrefabs->name());
  EXPECT_EQ(t.parent(), creator().group_enemy.Get());
  EXPECT_EQ(t.transform.localPosition(), Point(332));
  EXPECT_EQ(TurningParts(t, true), 1);
  Run(0.5f);
  EXPECT_GT(engine::ToEulerDegrees(t.transform.rotation()).y, 20);
}

TEST_F(EnemyCreatorTest, InstantiateEnemySwitchesEveryTurningPartOfTheCopy) {
  SceneObject& group = *creator().group_enemy;
  SceneObject* still = creator().InstantiateEnemy({4, 0, 6}, *creator().marsPrefabs, group, false);
  SceneObject* turning = creator().InstantiateEnemy({8, 0, 6}, *creator().marsPrefabs, group);
  // The Mars turns, and so do its moons: three turning parts, all switched.
  EXPECT_EQ(TurningParts(*still, false), 3);
  EXPECT_EQ(TurningParts(*turning, true), 3);
  EXPECT_EQ(still->name(), "mars");
  EXPECT_EQ(still->parent(), &group);
  EXPECT_EQ(still->transform.localPosition(), Vec3(4, 0, 6));
  ASSERT_EQ(creator().enemyObjs.size(), 2u);
  EXPECT_EQ(creator().enemyObjs[1].Get(), turning);
  Run(0.5f);
  EXPECT_EQ(still->transform.rotation(), engine::kIdentityRotation);
  EXPECT_NE(turning->transform.rotation(), engine::kIdentityRotation);
}

TEST_F(EnemyCreatorTest, BeforeTheGridIsFilledNothingIsBuilt) {
  engine::Scene fresh;
  GameScene g = BuildGameScene(fresh);
  EnemyCreator& c = *g.play->enemyCreator;
  SceneObject* earlier = fresh.CreateObject("earlier", c.group_enemy.Get());
  c.enemyObjs.emplace_back(earlier);
  engine::LogCapture log;
  c.CreateEnemy();
  EXPECT_EQ(log.Count("ERROR::"), 1);
  EXPECT_EQ(c.enemyObjs.size(), 1u);
  EXPECT_EQ(c.GetEnemyCount(), 1);
}

TEST_F(EnemyCreatorTest, TheCompanionsFindEachOther) {
  EnemyPlane* plane = creator().enemyPlane.Get();
  ASSERT_NE(plane, nullptr);
  EXPECT_EQ(&plane->object(), &creator().object());
  EXPECT_EQ(plane->enemyCreate.Get(), &creator());
  EXPECT_EQ(plane->resetPos, Vec3(0, -7, 0));
  plane->ResetEnemyPlane();
  EXPECT_EQ(creator().transform().localPosition(), Vec3(0, -7, 0));
}

TEST_F(EnemyCreatorTest, TheSwingReachesTheFarPointInTwoSecondsAndComesBack) {
  Build(1);  // E122 swing 542 2s
  SceneObject& t = Target(1);
  ExpectNear(t.transform.position(), Point(122));
  Run(1);
  ExpectNear(t.transform.position(), (Point(122) + Point(542)) * 0.5f);
  Run(1);
  ExpectNear(t.transform.position(), Point(542));
  Run(2);
  ExpectNear(t.transform.position(), Point(122));
  Run(2);
  ExpectNear(t.transform.position(), Point(542));
}

TEST_F(EnemyCreatorTest, LevelSixteensBombFollowsOneSecondBehind) {
  Build(16);
  SceneObject& target = Target(1);
  SceneObject& bomb = Target(2);
  std::vector<Vec3> trail;
  for (int frame = 1; frame <= 400; ++frame) {
    scene.RunFrame(kDt);
    trail.push_back(target.transform.position());
    if (frame <= 60) {
      ExpectNear(bomb.transform.position(), Point(122));
    } else {
      ExpectNear(bomb.transform.position(), trail[static_cast<size_t>(frame - 61)]);
    }
  }
}

TEST_F(EnemyCreatorTest, TargetsThatShareAStartingPointSeparate) {
  Build(9);  // three plain targets on 160, swinging to 500, 510 and 150
  for (int n = 1; n <= 3; ++n) ExpectNear(Target(n).transform.position(), Point(160));
  Run(2);
  ExpectNear(Target(1).transform.position(), Point(500));
  ExpectNear(Target(2).transform.position(), Point(510));
  ExpectNear(Target(3).transform.position(), Point(150));

  // Level 68: a fat target and five bombs on 330; the bombs go out along the fat body.
  Build(68);
  SceneObject& fat = Target(1);
  SceneObject* body = fat.FindChild("cube");
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(creator().GetEnemyCount(), 1);
  for (int n = 2; n <= 6; ++n) {
    SceneObject& bomb = Target(n);
    EXPECT_EQ(bomb.parent(), body);
    EXPECT_EQ(bomb.transform.localPosition(), Vec3(1.5f * (n - 1), 0, 0));
    EXPECT_EQ(TurningParts(bomb, false), 1);
    ExpectNear(bomb.transform.position(), Point(330) + Vec3(1.5f * (n - 1) * kFatStartScale, 0, 0));
  }
  Run(1);
  for (int n = 2; n <= 6; ++n) {
    ExpectNear(Target(n).transform.position(),
               body->transform.LocalToWorld(Vec3(1.5f * (n - 1), 0, 0)));
  }
}

TEST_F(EnemyCreatorTest, LevelFiftyTwoHangsTheBombsOnTheHubBeforeTheHubOnThePivot) {
  Build(52);
  SceneObject& pivot = Target(2);
  SceneObject& hub = Target(3);
  SceneObject* pivotBody = pivot.FindChild("cube");
  ASSERT_NE(pivotBody, nullptr);
  EXPECT_EQ(hub.parent(), pivotBody);
  EXPECT_EQ(hub.transform.localPosition(), Vec3(0, 0, -2));
  const int points[] = {365, 400, 435, 470, 295, 260, 225, 190, 191, 192, 193, 473, 472, 471};
  auto expectArrangement = [&] {
    for (int n = 4; n <= 17; ++n) {
      SceneObject& bomb = Target(n);
      EXPECT_EQ(bomb.parent(), &hub) << "#" << n;
      // The grid offset from 330 it had when it was attached, in the hub's frame.
      ExpectNear(hub.transform.WorldToLocal(bomb.transform.position()),
                 Point(points[n - 4]) - Point(330));
      ExpectNear(
          bomb.transform.position(),
          pivotBody->transform.LocalToWorld(Vec3(0, 0, -2) + Point(points[n - 4]) - Point(330)));
    }
  };
  expectArrangement();
  ExpectNear(Target(4).transform.position(), Point(365) + Vec3(0, 0, -2));

  // The hidden pivot: no collider, no body, no effects; it still turns and carries the rest.
  EXPECT_FALSE(pivot.Find<engine::CollisionBox>()->enabled());
  EXPECT_FALSE(pivotBody->Find<engine::MeshDraw>()->enabled());
  EXPECT_FALSE(pivot.FindChild("Effects")->activeFlag());
  EXPECT_TRUE(Target(1).Find<engine::CollisionBox>()->enabled());
  Run(1.5f);
  EXPECT_NEAR(engine::ToEulerDegrees(pivot.transform.rotation()).y, 91, 1.01);
  expectArrangement();
  EXPECT_EQ(creator().GetEnemyCount(), 1);
}

TEST_F(EnemyCreatorTest, MoonsHangUnderTheMarsAndDoNotCountOnTheirOwn) {
  for (int level : {56, 62, 74}) {
    SCOPED_TRACE(::testing::Message() << "level " << level);
    Build(level);
    EXPECT_EQ(creator().GetEnemyCount(), 1);
  }
  // Level 74: three extra moons beside the template's own, all clear of each other.
  SceneObject* marsCube = Target(1).FindChild("marsCube");
  ASSERT_NE(marsCube, nullptr);
  ASSERT_EQ(marsCube->childCount(), static_cast<int>(kMoonPositions.size()) + 3);
  std::vector<Vec3> at;
  for (const auto& moon : marsCube->children()) at.push_back(moon->transform.localPosition());
  for (size_t i = 0; i < at.size(); ++i) {
    for (size_t j = i + 1; j < at.size(); ++j) EXPECT_GT(glm::distance(at[i], at[j]), 1.5f);
  }
  EXPECT_EQ(Target(4).transform.localPosition(), Vec3(4, 0, 0));
  // Every moon, the template's and the level's, is the same size.
  for (const auto& moon : marsCube->children()) {
    ExpectNear(moon->transform.worldScale(), Vec3(kMoonScale));
  }
}

TEST_F(EnemyCreatorTest, WaypointsAreCopiedAtTheCall) {
  SceneObject* t =
      creator().InstantiateEnemy(Point(330), *creator().enemyPrefabs, *creator().group_enemy);
  std::vector<Vec3> paths{Point(335), Point(325)};
  creator().SetPathAnimation(*t, paths, 2, engine::PathType::Linear, engine::LoopType::Restart);
  paths = {Point(0), Point(664)};  // the caller refills its array for the next target
  Run(1);
  // Half of 330 -> 335 -> 325 (5 + 10 units) lies 2.5 units short of 335 on the way back.
  ExpectNear(t->transform.position(), Point(335) + Vec3(0, 0, -2.5f));
  Run(1);
  ExpectNear(t->transform.position(), Point(330));  // restarted
}

TEST_F(EnemyCreatorTest, ZeroLengthFirstAndLastSegmentsAreAccepted) {
  Build(60);  // #8 runs from 160 through 160 first
  SceneObject& runner = Target(8);
  for (int frame = 0; frame < 300; ++frame) {
    scene.RunFrame(kDt);
    ASSERT_TRUE(testing::IsFinite(runner.transform.position())) << "frame " << frame;
  }
  ExpectNear(runner.transform.position(), Point(500));
  Run(5);
  ExpectNear(runner.transform.position(), Point(160));

  Build(71);  // every path starts on its own point; #6 also ends with 432 twice
  const int own[] = {262, 296, 330, 364, 398, 432};
  for (int frame = 0; frame < 75; ++frame) {
    scene.RunFrame(kDt);
    for (int n = 1; n <= 6; ++n) ASSERT_TRUE(testing::IsFinite(Target(n).transform.position()));
  }
  // A quarter of the way round they are all far out on the left.
  for (int n = 1; n <= 6; ++n) {
    EXPECT_GT(glm::distance(Target(n).transform.position(), Point(own[n - 1])), 1);
  }
  Run(3.75f);
  for (int n = 1; n <= 6; ++n) ExpectNear(Target(n).transform.position(), Point(own[n - 1]));
}

TEST_F(EnemyCreatorTest, SequencesMoveRestAndRepeat) {
  Build(81);  // seq(262 258 398 402) from 402, the bombs 0.2 s and 0.4 s behind
  SceneObject& t = Target(1);
  Run(0.5f);
  ExpectNear(t.transform.position(), Point(262));
  EXPECT_GT(glm::distance(Target(2).transform.position(), Point(262)), 0.1f);
  Run(0.2f);
  ExpectNear(Target(2).transform.position(), Point(262));
  Run(0.7f);  // 1.4 s: still resting
  ExpectNear(t.transform.position(), Point(262));
  Run(0.6f);  // 2.0 s
  ExpectNear(t.transform.position(), Point(258));
  Run(1.5f);  // 3.5 s
  ExpectNear(t.transform.position(), Point(398));
  Run(1.5f);  // 5.0 s
  ExpectNear(t.transform.position(), Point(402));
  Run(1.5f);  // 6.5 s: the second round's first stop
  ExpectNear(t.transform.position(), Point(262));
}

TEST_F(EnemyCreatorTest, EaseStretchAndStillAreApplied) {
  Build(42);  // cubic in-out: barely away after an eighth of the pass
  Run(0.5f);
  EXPECT_LT(glm::distance(Target(1).transform.position(), Point(150)), 0.5f);
  EXPECT_GT(glm::distance(Target(1).transform.position(), Point(150)), 0.0f);

  Build(64);  // B80 still swing 570 2s scale x 14
  SceneObject& wall = Target(1);
  EXPECT_EQ(wall.transform.localScale(), Vec3(14, 1, 1));
  EXPECT_EQ(wall.parent(), creator().group_bomb.Get());
  EXPECT_EQ(TurningParts(wall, false), 1);
  Run(2);
  ExpectNear(wall.transform.position(), Point(570));
  EXPECT_EQ(wall.transform.rotation(), engine::kIdentityRotation);
}

TEST_F(EnemyCreatorTest, AStretchedBombsBrightBodySpansItsCollider) {
  for (int level : {64, 66}) {
    SCOPED_TRACE(::testing::Message() << "level " << level);
    Build(level);
    SceneObject& wall = Target(1);
    const auto& mesh = wall.FindChild("cube")->Find<engine::MeshDraw>()->mesh;
    ASSERT_NE(mesh, nullptr);
    // Across the stretch: the body's core (the widest part within the middle of the spikes'
    // height) reaches nearly to both ends, and nothing sticks out of the collider.
    float coreEnd = 0.0f, reach = 0.0f;
    for (const engine::MeshVertex& v : mesh->vertices) {
      float x = std::abs(v.position.x) * wall.transform.localScale().x;
      reach = std::max(reach, x);
      if (std::abs(v.position.y) > 0.3f) coreEnd = std::max(coreEnd, x);
    }
    float half = 0.5f * wall.transform.localScale().x * wall.Find<engine::CollisionBox>()->size.x;
    EXPECT_LE(reach, half + 1e-3f);
    EXPECT_GT(coreEnd, half - 0.2f);
  }
}

TEST_F(EnemyCreatorTest, AllDestoryEnemyRemovesWhatIsLeftAndCanBeCalledTwice) {
  Build(13);
  engine::MotionSystem& tweens = scene.System<engine::MotionSystem>();
  EXPECT_EQ(tweens.RunningCount(), 4);
  // Two targets hit: one in an earlier frame, one in the frame of the call.
  scene.Destroy(&Target(1));
  scene.RunFrame(kDt);
  scene.Destroy(&Target(3));
  creator().AllDestoryEnemy();
  EXPECT_TRUE(creator().enemyObjs.empty());
  scene.RunFrame(kDt);
  EXPECT_EQ(creator().GetEnemyCount(), 0);
  scene.RunFrame(kDt);  // the motions of removed targets end at their next step
  EXPECT_EQ(tweens.RunningCount(), 0);
  creator().AllDestoryEnemy();
  EXPECT_TRUE(creator().enemyObjs.empty());

  // Attached targets go with their carriers in the same pass.
  int before = scene.ObjectCount();
  Build(52);
  creator().AllDestoryEnemy();
  scene.RunFrame(kDt);
  EXPECT_EQ(creator().group_bomb->childCount(), 0);
  EXPECT_EQ(creator().group_enemy->childCount(), 0);
  EXPECT_EQ(scene.ObjectCount(), before);
}

TEST_F(EnemyCreatorTest, ClearEffectEmptiesTheEffectGroup) {
  for (int i = 0; i < 3; ++i) scene.CreateObject("fx", creator().group_effect.Get());
  Build(2);
  EXPECT_EQ(creator().group_effect->childCount(), 0);  // Build clears the field
  for (int i = 0; i < 3; ++i) scene.CreateObject("fx", creator().group_effect.Get());
  creator().ClearEffect();
  creator().ClearEffect();
  scene.RunFrame(kDt);
  EXPECT_EQ(creator().group_effect->childCount(), 0);
  EXPECT_EQ(creator().GetEnemyCount(), 2);  // the targets are not effects
}

}  // namespace
}  // namespace game
