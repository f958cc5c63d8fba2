/*
 * Checks the four target templates made by BuildTargetTemplates: the parts each must carry, their
 * distinct looks, the room around the moons of the Mars, and the turning of a live copy.
 * ExpectTargetParts holds the common requirements and is applied to the templates and to the moons
 * alike.
 */
#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/render/MeshDraw.h"
#include "engine/render/ParticleEmitter.h"
#include "game/scene/TargetTemplates.h"
#include "game/targets/RotateEnemy.h"

namespace game {
namespace {

using engine::SceneObject;
using engine::Vec3;

// What the level builder and the hit rules find on every kind.
void ExpectTargetParts(const SceneObject& t) {
  // Adds the target's name to each failure below, since the same checks run for several kinds and
  // for moons.
  SCOPED_TRACE(t.name());
  auto* box = t.Find<engine::CollisionBox>();
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->isTrigger);
  // The arrow flies at 0.5 over targets standing at 0.
  EXPECT_GT(box->center.y + box->size.y / 2, 0.5f);
  EXPECT_NE(t.Find<RotateEnemy>(), nullptr);  // the collider turns with the body
  ASSERT_GE(t.childCount(), 2);
  // The body is taken by index, so it must be the first child as well as carry the name.
  SceneObject* cube = t.GetChild(0);
  EXPECT_EQ(cube->name(), "cube");
  auto* body = cube->Find<engine::MeshDraw>();
  ASSERT_NE(body, nullptr);
  EXPECT_NE(body->mesh, nullptr);
  ASSERT_NE(body->material, nullptr);
  SceneObject* idle = t.FindChild("Effects/idleEf");
  ASSERT_NE(idle, nullptr);
  EXPECT_NE(idle->Find<engine::ParticleEmitter>(), nullptr);
}

TEST(TargetTemplatesTest, EveryKindHasThePartsTheCatalogueUses) {
  engine::Scene scene;
  TargetTemplates t = BuildTargetTemplates(scene);
  for (SceneObject* kind : {t.plain.Get(), t.bomb.Get(), t.fat.Get(), t.mars.Get()}) {
    ASSERT_NE(kind, nullptr);
    EXPECT_TRUE(kind->isTemplate());
    ExpectTargetParts(*kind);
  }
  // Attachments keep their spacing under plain and bomb bodies; the fat body starts larger.
  EXPECT_EQ(t.plain->FindChild("cube")->transform.localScale(), Vec3(1));
  EXPECT_EQ(t.bomb->FindChild("cube")->transform.localScale(), Vec3(1));
  // The fat target drops to scale 1 when it is reduced, so it must start above 1 for the change to
  // show.
  EXPECT_GT(t.fat->FindChild("cube")->transform.localScale().x, 1);

  // Each kind its own colour and its own outline.
  std::vector<engine::Color> colours;
  std::vector<const engine::Mesh*> meshes;
  for (SceneObject* kind : {t.plain.Get(), t.bomb.Get(), t.fat.Get(), t.mars.Get()}) {
    auto* body = kind->FindChild("cube")->Find<engine::MeshDraw>();
    colours.push_back(body->material->emissionColor());
    meshes.push_back(body->mesh.get());
  }
  // Starting j after i compares each of the six pairs once. Meshes are compared by pointer, so two
  // kinds may not share one mesh object.
  for (size_t i = 0; i < 4; ++i) {
    for (size_t j = i + 1; j < 4; ++j) {
      EXPECT_NE(colours[i], colours[j]);
      EXPECT_NE(meshes[i], meshes[j]);
    }
  }
}

TEST(TargetTemplatesTest, TheMarsCarriesOnlyMoonsClearOfTheLevelsMoons) {
  engine::Scene scene;
  TargetTemplates t = BuildTargetTemplates(scene);
  SceneObject* marsCube = t.mars->FindChild("marsCube");
  ASSERT_NE(marsCube, nullptr);
  EXPECT_EQ(marsCube->transform.localScale(), Vec3(1));
  ASSERT_GE(marsCube->childCount(), 1);
  for (const auto& moon : marsCube->children()) {
    EXPECT_EQ(moon->name(), t.plain->name());
    ExpectTargetParts(*moon);
    // These are the local places of the moons a level may add, and the built-in ones must stay
    // more than 1.5 from each.
    for (Vec3 extra : {Vec3(0, 0, 2), Vec3(0, 0, -2), Vec3(4, 0, 0)}) {
      EXPECT_GT(glm::distance(moon->transform.localPosition(), extra), 1.5f);
    }
    // Clear of the planet's own collider too.
    float reach = t.mars->Find<engine::CollisionBox>()->size.x * 0.71f;
    // 0.71 is just over half the diagonal of a unit square, 0.7071, so each term bounds a square
    // box at whatever angle it has turned. A side of 2 reaches 1.42.
    EXPECT_GT(glm::length(moon->transform.localPosition()), reach + kMoonScale * 0.71f);
  }
}

TEST(TargetTemplatesTest, ACopyTurnsItsColliderWithItsBody) {
  engine::Scene scene;
  TargetTemplates t = BuildTargetTemplates(scene);
  SceneObject* bomb = scene.Instantiate(*t.bomb);
  for (int i = 0; i < 45; ++i) scene.RunFrame(1.0f / 60);
  engine::physics::WorldShape box = bomb->Find<engine::CollisionBox>()->ShapeInWorld();
  Vec3 bodyRight = bomb->FindChild("cube")->transform.right();
  EXPECT_NEAR(glm::dot(box.axis[0], bodyRight), 1, 1e-4);
  // 45 frames at 1/60 s are 0.75 s, so a turn of 45 degrees means 60 degrees per second, or one
  // degree per frame. The x part of the turned axis is then cos 45, about 0.707, and a single
  // frame more or less would miss the tolerance.
  EXPECT_NEAR(box.axis[0].x, std::cos(engine::kDeg2Rad * 45), 1e-3);
}

}  // namespace
}  // namespace game
