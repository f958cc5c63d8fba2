// World placements and activity are cached between changes; every kind of change must show.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/KeptFind.h"
#include "engine/core/Scene.h"
#include "engine/math/Random.h"

namespace engine {
namespace {

// Each position check also refills the cache, so the next change higher up the chain has a stale
// value to expose if it fails to reach `c`.
TEST(CachedValuesTest, WorldPlacementFollowsEveryChangeUpTheChain) {
  Scene scene;
  SceneObject* a = scene.CreateObject("a");
  SceneObject* b = scene.CreateObject("b", a);
  SceneObject* c = scene.CreateObject("c", b);
  c->transform.SetLocalPosition({0, 0, 1});
  EXPECT_EQ(c->transform.position(), Vec3(0, 0, 1));  // cached now

  a->transform.SetLocalPosition({5, 0, 0});
  EXPECT_EQ(c->transform.position(), Vec3(5, 0, 1));
  // The quarter turn about up swings the child's +z offset of 1 onto world +x, so x becomes 5 + 1
  // = 6.
  b->transform.SetLocalRotation(AngleAxis(90, kWorldUp));
  EXPECT_NEAR(c->transform.position().x, 6.0f, 1e-5f);
  EXPECT_NEAR(c->transform.forward().x, 1.0f, 1e-5f);
  // Doubling the root's scale doubles that offset but not the root's own position: 5 + 2 = 7.
  // Column 3 of the matrix holds the translation.
  a->transform.SetLocalScale(Vec3(2));
  EXPECT_NEAR(c->transform.LocalToWorldMatrix()[3].x, 7.0f, 1e-5f);

  SceneObject* d = scene.CreateObject("d");
  d->transform.SetLocalPosition({0, 3, 0});
  c->Reparent(d, false);  // keeps its local values under the new parent
  EXPECT_EQ(c->transform.position(), Vec3(0, 3, 1));
  SceneObject* copy = scene.Instantiate(*d);
  // Moving the copy must shift its own child and leave the original `c` alone, which shows that
  // the two trees share no cached placement.
  copy->transform.SetLocalPosition({0, -3, 0});
  EXPECT_EQ(copy->GetChild(0)->transform.position(), Vec3(0, -3, 1));
  EXPECT_EQ(c->transform.position(), Vec3(0, 3, 1));
}

// The world values made afresh from the local ones up the chain, as a transform makes them.
Mat4 FreshMatrix(const Transform& t) {
  return t.parent() ? FreshMatrix(*t.parent()) * t.LocalMatrix() : t.LocalMatrix();
}
Quat FreshRotation(const Transform& t) {
  return t.parent() ? glm::normalize(FreshRotation(*t.parent()) * t.localRotation())
                    : t.localRotation();
}

TEST(CachedValuesTest, KeptWorldValuesAreTheFreshOnesBitForBit) {
  // Moves, turns, scales and reparenting at random, with reads of matrices and rotations in
  // between (so parts of the tree are kept and parts stale): every read is what a fresh
  // making gives, to the bit, since replays depend on it.
  Scene scene;
  Random random(7);
  std::vector<SceneObject*> objects{scene.CreateObject("root")};
  for (int i = 1; i < 24; ++i) {
    SceneObject* parent = objects[static_cast<size_t>(random.Range(0, i))];
    objects.push_back(
        scene.CreateObject("o" + std::to_string(i), random.Value() < 0.2f ? nullptr : parent));
  }
  auto any = [&] { return objects[static_cast<size_t>(random.Range(0, 24))]; };
  for (int step = 0; step < 3000; ++step) {
    Transform& t = any()->transform;
    switch (random.Range(0, 7)) {
      case 0:
        t.SetLocalPosition({random.Range(-5.0f, 5.0f), random.Range(-5.0f, 5.0f), 1.0f});
        break;
      case 1:
        t.SetLocalRotation(
            EulerDegrees({random.Range(-90.0f, 90.0f), random.Range(0.0f, 360.0f), 0}));
        break;
      case 2:
        t.SetLocalScale(Vec3(random.Range(0.5f, 2.0f)));
        break;
      case 3: {
        SceneObject* to = any();
        if (to->IsChildOf(t.object())) to = nullptr;  // never under itself
        t.object().Reparent(to, random.Value() < 0.5f);
        break;
      }
      case 4:
      case 5: {
        const Mat4 kept = t.LocalToWorldMatrix();
        const Mat4 fresh = FreshMatrix(t);
        ASSERT_EQ(std::memcmp(&kept, &fresh, sizeof kept), 0) << "matrix, step " << step;
        break;
      }
      default: {
        const Quat kept = t.rotation();
        const Quat fresh = FreshRotation(t);
        ASSERT_EQ(std::memcmp(&kept, &fresh, sizeof kept), 0) << "rotation, step " << step;
      }
    }
  }
}

TEST(CachedValuesTest, ActivityFollowsActivationAndParenting) {
  Scene scene;
  SceneObject* a = scene.CreateObject("a");
  SceneObject* b = scene.CreateObject("b", a);
  SceneObject* c = scene.CreateObject("c", b);
  EXPECT_TRUE(c->activeInTree());
  a->SetActive(false);
  EXPECT_FALSE(c->activeInTree());
  SceneObject* other = scene.CreateObject("other");
  // `c` leaves an inactive branch for an active root, so its cached activity must flip although
  // its own flag never changed.
  c->Reparent(other);
  EXPECT_TRUE(c->activeInTree());
  EXPECT_FALSE(b->activeInTree());
  a->SetActive(true);
  EXPECT_TRUE(b->activeInTree());
  SceneObject* hidden = scene.CreateObject("hidden", c);
  hidden->SetActive(false);
  // The copy lands under an active parent and is active itself, while the child copied with it
  // keeps its own switched-off flag.
  SceneObject* copy = scene.Instantiate(*c, b);
  EXPECT_TRUE(copy->activeInTree());
  EXPECT_FALSE(copy->GetChild(0)->activeInTree());
  b->SetActive(false);
  EXPECT_FALSE(copy->activeInTree());
}

class Mark : public Cloneable<Mark> {};

// A kept lookup answers as a lookup made now would, after every change of the tree.
TEST(CachedValuesTest, KeptLookupsFollowEveryChangeOfTheTree) {
  Scene scene;
  SceneObject* screen = scene.CreateObject("screen");
  SceneObject* label = scene.CreateObject("label", screen);
  SceneObject* other = scene.CreateObject("other", screen);
  KeptFind<Mark> own, byName;
  auto named = [&] { return screen->FindAt<Mark>("label"); };
  auto expect = [&](const char* step) {
    EXPECT_EQ(own.On(*label), label->Find<Mark>()) << step;
    EXPECT_EQ(byName.On(*screen, named), named()) << step;
  };
  expect("nothing there");
  Mark* first = label->Add<Mark>();
  expect("a component added");
  EXPECT_EQ(own.On(*label), first);
  scene.Destroy(first);
  scene.RunFrame(1.0f / 60.0f);
  expect("the component removed");
  other->Add<Mark>();
  label->SetName("was label");
  other->SetName("label");
  expect("renamed");
  EXPECT_EQ(own.On(*other), other->Find<Mark>()) << "another object";
  KeptFind<Mark> copy = byName;
  EXPECT_EQ(copy.On(*screen, named), named()) << "a copy finds its own";
}

}  // namespace
}  // namespace engine
