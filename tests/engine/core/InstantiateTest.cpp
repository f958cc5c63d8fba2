/*
 * Checks copying a template's object tree into a live scene: the copy keeps names, tag, local
 * placement and component values, its references point into the copy itself, and its components
 * are created only once the copy is active. The tests each build their own Scene, make a template
 * with CreateTemplate and compare what Instantiate returns with the source. Counter is the probe:
 * value shows that copies are independent, awakeCalls shows when creation ran, and partner shows
 * the remapping.
 */
#include <gtest/gtest.h>

#include "engine/core/CloneMap.h"
#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

class Counter : public Cloneable<Counter> {
 public:
  int value = 0;
  int awakeCalls = 0;
  Handle<SceneObject> partner;  // points inside the template: remapped to the copy
  void OnCreate() override { ++awakeCalls; }
  // Without this the copied handle would go on naming the template's cube; the map swaps it for
  // the matching object in the copy.
  void RemapReferences(const CloneMap& map) override { map.Remap(partner); }
};

TEST(InstantiateTest, CopiesTheWholeHierarchyWithIndependentComponents) {
  Scene scene;
  SceneObject* templ = scene.CreateTemplate("target");
  templ->tag = "ENEMY";
  templ->transform.SetLocalPosition({1, 2, 3});
  SceneObject* cube = scene.CreateObject("cube", templ);
  auto* counter = templ->Add<Counter>();
  counter->value = 7;
  counter->partner.Reset(cube);
  EXPECT_EQ(counter->awakeCalls, 0);  // templates are never stepped

  SceneObject* group = scene.CreateObject("group");
  SceneObject* a = scene.Instantiate(*templ, group);
  // A second copy of the same template, so that the change to ca below can be shown to reach
  // neither its sibling nor the source.
  SceneObject* b = scene.Instantiate(*templ, group);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->name(), "target");
  EXPECT_EQ(a->tag, "ENEMY");
  EXPECT_EQ(a->parent(), group);
  EXPECT_EQ(a->transform.localPosition(), Vec3(1, 2, 3));
  ASSERT_NE(a->FindChild("cube"), nullptr);

  auto* ca = a->Find<Counter>();
  auto* cb = b->Find<Counter>();
  EXPECT_EQ(ca->value, 7);
  EXPECT_EQ(ca->awakeCalls, 1);
  ca->value = 100;
  EXPECT_EQ(cb->value, 7);
  EXPECT_EQ(counter->value, 7);
  EXPECT_EQ(ca->partner.Get(), a->FindChild("cube"));
  EXPECT_EQ(cb->partner.Get(), b->FindChild("cube"));
  EXPECT_EQ(group->childCount(), 2);
  EXPECT_EQ(templ->childCount(), 1);
}

TEST(InstantiateTest, PlacedAtAWorldPoseUnderAParent) {
  Scene scene;
  SceneObject* templ = scene.CreateTemplate("t");
  SceneObject* parent = scene.CreateObject("p");
  parent->transform.SetLocalPosition({10, 0, 0});
  SceneObject* copy = scene.Instantiate(*templ, Vec3(1, 0, 1), EulerDegrees({0, 90, 0}), parent);
  EXPECT_NEAR(copy->transform.position().x, 1, 1e-5);
  // The pose is given in world space, so under a parent at x = 10 the world x of 1 is stored as 1
  // - 10 = -9.
  EXPECT_NEAR(copy->transform.localPosition().x, -9, 1e-5);
}

TEST(InstantiateTest, InactiveTemplateCopyIsCreatedOnActivation) {
  Scene scene;
  SceneObject* templ = scene.CreateTemplate("t");
  templ->Add<Counter>();
  templ->SetActive(false);
  // The copy takes over the inactive flag, which holds back OnCreate until SetActive(true).
  SceneObject* copy = scene.Instantiate(*templ);
  EXPECT_EQ(copy->Find<Counter>()->awakeCalls, 0);
  copy->SetActive(true);
  EXPECT_EQ(copy->Find<Counter>()->awakeCalls, 1);
}

TEST(InstantiateTest, BothFormsRefuseATemplateParent) {
  struct Case {
    const char* form;
    SceneObject* (*make)(Scene&, const SceneObject&, SceneObject*);
  };
  // Lambdas without captures convert to plain function pointers, so both overloads fit one table
  // and meet the same checks.
  const Case cases[] = {
      {"local placement",
       [](Scene& s, const SceneObject& o, SceneObject* p) { return s.Instantiate(o, p); }},
      {"world pose",
       [](Scene& s, const SceneObject& o, SceneObject* p) {
         return s.Instantiate(o, Vec3(1, 0, 1), kIdentityRotation, p);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.form);
    Scene scene;
    SceneObject* templ = scene.CreateTemplate("burst");
    templ->Add<Counter>();
    SceneObject* holder = scene.CreateTemplate("holder");
    LogCapture log;
    // The refusal is expected to log an error, so stderr is muted for this one call; the capture
    // must already exist to see the message.
    log::SetStderrEnabled(false);
    SceneObject* copy = c.make(scene, *templ, holder);
    log::SetStderrEnabled(true);
    EXPECT_EQ(copy, nullptr);
    EXPECT_TRUE(log.Contains("cannot instantiate \"burst\" into the template \"holder\""));
    EXPECT_EQ(holder->childCount(), 0);
    EXPECT_TRUE(scene.roots().empty());  // nothing parked at the root either
    EXPECT_EQ(templ->Find<Counter>()->awakeCalls, 0);
  }
}

}  // namespace
}  // namespace engine
