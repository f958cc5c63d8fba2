/*
 * Pins down when a Scene calls a component's lifecycle steps, when Destroy takes effect, and how
 * lookups and sibling order behave. Recorder appends each step with its frame number to a vector
 * owned by the test, RunFrame drives the frames, and the tests compare the entries with the
 * expected text. The frame count is 0 until the first RunFrame, so steps run while the scene is
 * being set up read @0 and those of the first frame read @1.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// Writes every step it receives, with the frame number, into a shared journal.
class Recorder : public Cloneable<Recorder> {
 public:
  explicit Recorder(std::vector<std::string>* out = nullptr, std::string name = "")
      : journal(out), label(std::move(name)) {}
  std::vector<std::string>* journal;
  std::string label;
  Scene* spawnIn = nullptr;  // when set, OnFrame adds a new Recorder "late" once

  void OnCreate() override { Note("OnCreate"); }
  void OnActivate() override { Note("OnActivate"); }
  void OnDeactivate() override { Note("OnDeactivate"); }
  void OnFirstFrame() override { Note("OnFirstFrame"); }
  void OnFrame() override {
    Note("OnFrame");
    if (spawnIn) {
      // OnCreate and OnActivate run inside this Add, still in the current frame; the new
      // component's frame steps begin with the next RunFrame.
      spawnIn->CreateObject("late")->Add<Recorder>(journal, "late");
      spawnIn = nullptr;
    }
  }
  void OnAfterFrame() override { Note("OnAfterFrame"); }
  void OnRemove() override { Note("OnRemove"); }

 private:
  // Needs journal to point at a live vector, since it is written through without a check. An entry
  // reads like "a:OnFrame@1".
  void Note(const char* step) {
    journal->push_back(label + ":" + step + "@" + std::to_string(time().frameCount));
  }
};

TEST(LifecycleTest, StepsRunInFrameOrder) {
  std::vector<std::string> j;  // outlives the scene, whose teardown still writes to it
  Scene scene;
  scene.CreateObject("a")->Add<Recorder>(&j, "a");
  scene.RunFrame(kDt);
  scene.RunFrame(kDt);
  // OnFirstFrame comes once, just ahead of the first OnFrame and in the same frame, so frame 2 has
  // only the two repeating steps.
  std::vector<std::string> expected = {"a:OnCreate@0",    "a:OnActivate@0",   "a:OnFirstFrame@1",
                                       "a:OnFrame@1",     "a:OnAfterFrame@1", "a:OnFrame@2",
                                       "a:OnAfterFrame@2"};
  EXPECT_EQ(j, expected);
}

TEST(LifecycleTest, ComponentMadeDuringUpdateStartsNextFrame) {
  std::vector<std::string> j;  // outlives the scene, whose teardown still writes to it
  Scene scene;
  auto* a = scene.CreateObject("a")->Add<Recorder>(&j, "a");
  a->spawnIn = &scene;
  scene.RunFrame(kDt);
  scene.RunFrame(kDt);
  std::vector<std::string> late;
  for (auto& s : j) {
    // rfind from position 0 can match only at the very start, which makes this a prefix test: it
    // keeps the spawned component's entries and drops those of "a".
    if (s.rfind("late:", 0) == 0) late.push_back(s);
  }
  std::vector<std::string> expected = {"late:OnCreate@1", "late:OnActivate@1",
                                       "late:OnFirstFrame@2", "late:OnFrame@2",
                                       "late:OnAfterFrame@2"};
  EXPECT_EQ(late, expected);
}

TEST(LifecycleTest, DisabledComponentIsCreatedButFirstFrameWaitsForEnable) {
  std::vector<std::string> j;  // outlives the scene, whose teardown still writes to it
  Scene scene;
  SceneObject* o = scene.CreateObject("a");
  // Add would activate the component at once, so a disabled one is prepared outside the scene and
  // copied in. From then on c, not r, is the component that receives steps.
  Recorder r(&j, "a");
  r.SetEnabled(false);
  auto* c = static_cast<Recorder*>(o->AddCopy(r));
  scene.RunFrame(kDt);
  // Being disabled holds back activation and the frame steps, but not creation.
  EXPECT_EQ(j, (std::vector<std::string>{"a:OnCreate@0"}));
  c->SetEnabled(true);
  scene.RunFrame(kDt);
  EXPECT_EQ(j.back(), "a:OnAfterFrame@2");
  // Enabling activates at once, while the count is still 1; OnFirstFrame waits for the next
  // RunFrame and so reads @2.
  EXPECT_EQ(j[1], "a:OnActivate@1");
  EXPECT_EQ(j[2], "a:OnFirstFrame@2");
}

TEST(LifecycleTest, InactiveObjectIsCreatedOnFirstActivation) {
  std::vector<std::string> j;  // outlives the scene, whose teardown still writes to it
  Scene scene;
  SceneObject* parent = scene.CreateObject("p");
  parent->SetActive(false);
  SceneObject* child = scene.CreateObject("c", parent);
  child->Add<Recorder>(&j, "c");
  scene.RunFrame(kDt);
  // An inactive ancestor holds back even OnCreate, unlike a disabled component on an active
  // object.
  EXPECT_TRUE(j.empty());
  // The child's own flag stays set; activeInTree also takes the parent's into account.
  EXPECT_TRUE(child->activeFlag());
  EXPECT_FALSE(child->activeInTree());
  parent->SetActive(true);
  // Both steps run inside SetActive, with no frame in between, so they carry the count left by the
  // last RunFrame.
  EXPECT_EQ(j, (std::vector<std::string>{"c:OnCreate@1", "c:OnActivate@1"}));
  parent->SetActive(false);
  EXPECT_EQ(j.back(), "c:OnDeactivate@1");
}

TEST(LifecycleTest, DestructionIsDeferredToTheEndOfTheFrame) {
  std::vector<std::string> j;  // outlives the scene, whose teardown still writes to it
  Scene scene;
  SceneObject* group = scene.CreateObject("group");
  SceneObject* target = scene.CreateObject("target", group);
  target->Add<Recorder>(&j, "t");
  Handle<SceneObject> handle(target);
  Handle<Recorder> componentHandle(target->Find<Recorder>());

  scene.Destroy(target);
  // Still a child, still counted, still reachable, until the frame ends.
  EXPECT_EQ(group->childCount(), 1);
  EXPECT_TRUE(handle);
  EXPECT_TRUE(target->isDestroying());
  scene.RunFrame(kDt);
  // The object is gone from here on, so only the handles may be asked about it, not the raw target
  // pointer.
  EXPECT_EQ(group->childCount(), 0);
  EXPECT_FALSE(handle);
  EXPECT_FALSE(componentHandle);
  EXPECT_EQ(j.back(), "t:OnRemove@1");
}

// Destroys its own object in the middle of OnFrame, then counts the parent's children to catch a
// removal that comes too early. The code after Destroy relies on the removal being deferred,
// because it still uses this component's own field. countSeenAfterDestroy must be set before the
// first frame, as it is written without a check.
class SelfDestroyer : public Cloneable<SelfDestroyer> {
 public:
  int* countSeenAfterDestroy = nullptr;
  void OnFrame() override {
    SceneObject* parent = object().parent();
    scene().Destroy(&object());
    *countSeenAfterDestroy = parent->childCount();
  }
};

TEST(LifecycleTest, ObjectDestroyedDuringUpdateIsStillCountedInThatFrame) {
  Scene scene;
  SceneObject* group = scene.CreateObject("group");
  // No child count can be -1, so the check below also fails if OnFrame never ran.
  int seen = -1;
  scene.CreateObject("x", group)->Add<SelfDestroyer>()->countSeenAfterDestroy = &seen;
  scene.RunFrame(kDt);  // starts
  scene.RunFrame(kDt);  // destroys itself
  EXPECT_EQ(seen, 1);
  EXPECT_EQ(group->childCount(), 0);
}

TEST(LifecycleTest, DestroyingAParentTakesItsChildren) {
  std::vector<std::string> j;  // outlives the scene, whose teardown still writes to it
  Scene scene;
  SceneObject* p = scene.CreateObject("p");
  SceneObject* c = scene.CreateObject("c", p);
  c->Add<Recorder>(&j, "c");
  Handle<SceneObject> hc(c);
  scene.Destroy(p);
  scene.Destroy(c);  // already going with its parent: harmless
  scene.RunFrame(kDt);
  EXPECT_FALSE(hc);
  // Both objects are gone, and asking twice for c has not counted its removal twice.
  EXPECT_EQ(scene.ObjectCount(), 0);
  EXPECT_EQ(j.back(), "c:OnRemove@1");
}

TEST(LifecycleTest, FindComponentAndLookups) {
  std::vector<std::string> j;  // outlives the scene, whose teardown still writes to it
  Scene scene;
  SceneObject* root = scene.CreateObject("root");
  SceneObject* a = scene.CreateObject("a", root);
  SceneObject* b = scene.CreateObject("b", a);
  b->Add<Recorder>(&j, "b");
  EXPECT_EQ(root->FindChild("a"), a);
  // A slash steps down one level for each name, so deeper objects are found only by their path.
  EXPECT_EQ(root->FindChild("a/b"), b);
  EXPECT_EQ(root->FindChild("b"), nullptr);  // direct children only
  EXPECT_EQ(root->GetChild(0), a);
  EXPECT_EQ(root->GetChild(1), nullptr);
  EXPECT_NE(scene.FindComponent<Recorder>(), nullptr);
  // This hides b as well, since its parent is now inactive. Searches skip such components unless,
  // as below, true is passed to include them.
  a->SetActive(false);
  EXPECT_EQ(root->FindInChildren<Recorder>(), nullptr);
  EXPECT_NE(root->FindInChildren<Recorder>(true), nullptr);
  EXPECT_EQ(scene.FindComponent<Recorder>(), nullptr);
}

TEST(LifecycleTest, SiblingOrder) {
  Scene scene;
  SceneObject* p = scene.CreateObject("p");
  SceneObject* a = scene.CreateObject("a", p);
  SceneObject* b = scene.CreateObject("b", p);
  SceneObject* c = scene.CreateObject("c", p);
  // The order a, b, c becomes c, a, b; moving a to the end then gives c, b, a.
  c->MoveToFirst();
  EXPECT_EQ(p->GetChild(0), c);
  EXPECT_EQ(a->siblingIndex(), 1);
  a->MoveToLast();
  EXPECT_EQ(p->GetChild(1), b);
  EXPECT_EQ(p->GetChild(2), a);
}

}  // namespace
}  // namespace engine
