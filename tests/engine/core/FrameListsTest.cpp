// A frame visits only what runs: the lists of first-frame, frame and after-frame steps follow
// activation, enabling, removal and what steps make, in the middle of the walk too.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// Writes its first frame ("label:first@N") and frame steps ("label:frame@N") into a journal,
// and does what it is told to in them.
class Actor : public Cloneable<Actor> {
 public:
  Actor(std::vector<std::string>* out, std::string name) : journal(out), label(std::move(name)) {}
  std::vector<std::string>* journal;
  std::string label;
  std::function<void()> atFirstFrame;  // run once, in OnFirstFrame
  std::function<void()> atFrame;       // run once, in the next OnFrame

  void OnFirstFrame() override {
    Note("first");
    if (auto f = std::exchange(atFirstFrame, nullptr)) f();
  }
  void OnFrame() override {
    Note("frame");
    if (auto f = std::exchange(atFrame, nullptr)) f();
  }

 private:
  void Note(const char* step) {
    journal->push_back(label + ":" + step + "@" + std::to_string(time().frameCount));
  }
};

Actor* MakeActor(Scene& scene, std::vector<std::string>& j, const std::string& label,
                 SceneObject* parent = nullptr) {
  return scene.CreateObject(label, parent)->Add<Actor>(&j, label);
}

TEST(FrameListsTest, OnlyWhatTakesPartIsListed) {
  std::vector<std::string> j;  // outlives the scene
  Scene scene;
  SceneObject* screen = scene.CreateObject("screen");
  screen->SetActive(false);
  for (int i = 0; i < 100; ++i) MakeActor(scene, j, "w" + std::to_string(i), screen);
  Actor* alone = MakeActor(scene, j, "alone");
  scene.RunFrame(kDt);
  scene.RunFrame(kDt);  // the default after-frame step has said it has none
  auto listed = [&] {
    Scene::Listed l = scene.listed();
    return std::vector<size_t>{l.firstFrame, l.frame, l.afterFrame, l.waiting};
  };
  EXPECT_EQ(listed(), (std::vector<size_t>{0, 1, 0, 100}));

  screen->SetActive(true);  // those waiting come into the first-frame list
  EXPECT_EQ(listed(), (std::vector<size_t>{100, 1, 0, 100}));
  scene.RunFrame(kDt);
  EXPECT_EQ(listed(), (std::vector<size_t>{0, 101, 0, 0}));

  screen->SetActive(false);
  alone->SetEnabled(false);
  EXPECT_EQ(listed(), (std::vector<size_t>{0, 0, 0, 0}));
  j.clear();
  scene.RunFrame(kDt);
  EXPECT_TRUE(j.empty());

  screen->SetActive(true);  // back where they were, in creation order
  alone->SetEnabled(true);
  scene.RunFrame(kDt);
  ASSERT_EQ(j.size(), 101u);
  EXPECT_EQ(j.front(), "w0:frame@5");
  EXPECT_EQ(j.back(), "alone:frame@5");

  scene.Destroy(screen);
  scene.RunFrame(kDt);
  EXPECT_EQ(listed(), (std::vector<size_t>{0, 1, 0, 0}));
}

// What a step does to the components after it in the walk takes effect in the same walk; to
// those before it, in the next frame. Every case makes "a", then "b", then "c" (in that
// creation order), runs a frame, arms its step and runs two more frames.
TEST(FrameListsTest, StepsChangingTheWalkTheyRunIn) {
  struct Case {
    const char* what;
    // Given the actors and the scene, arms one of them; returns what frames 2 and 3 journal.
    std::function<void(Scene&, Actor& a, Actor& b, Actor& c)> arm;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"a's frame step deactivates c, which then is not called",
       [](Scene&, Actor& a, Actor&, Actor& c) {
         a.atFrame = [&c] { c.object().SetActive(false); };
       },
       {"a:frame@2", "b:frame@2", "a:frame@3", "b:frame@3"}},
      {"c's frame step activates a, which is called from the next frame",
       [](Scene&, Actor& a, Actor&, Actor& c) {
         a.object().SetActive(false);
         c.atFrame = [&a] { a.object().SetActive(true); };
       },
       {"b:frame@2", "c:frame@2", "a:frame@3", "b:frame@3", "c:frame@3"}},
      {"a's frame step activates c, which is called in the same frame",
       [](Scene&, Actor& a, Actor&, Actor& c) {
         c.object().SetActive(false);
         a.atFrame = [&c] { c.object().SetActive(true); };
       },
       {"a:frame@2", "b:frame@2", "c:frame@2", "a:frame@3", "b:frame@3", "c:frame@3"}},
      {"a's frame step switches c off and on again: c is called",
       [](Scene&, Actor& a, Actor&, Actor& c) {
         a.atFrame = [&c] {
           c.SetEnabled(false);
           c.SetEnabled(true);
         };
       },
       {"a:frame@2", "b:frame@2", "c:frame@2", "a:frame@3", "b:frame@3", "c:frame@3"}},
      {"b's frame step removes c at once: c is never called again",
       [](Scene& s, Actor&, Actor& b, Actor& c) {
         b.atFrame = [&s, &c] { s.DestroyImmediate(&c.object()); };
       },
       {"a:frame@2", "b:frame@2", "a:frame@3", "b:frame@3"}},
      {"b's frame step removes a at once, before it in the walk",
       [](Scene& s, Actor& a, Actor& b, Actor&) {
         b.atFrame = [&s, &a] { s.DestroyImmediate(&a.object()); };
       },
       {"a:frame@2", "b:frame@2", "c:frame@2", "b:frame@3", "c:frame@3"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> j;
    Scene scene;
    Actor* a = MakeActor(scene, j, "a");
    Actor* b = MakeActor(scene, j, "b");
    Actor* cc = MakeActor(scene, j, "c");
    scene.RunFrame(kDt);
    c.arm(scene, *a, *b, *cc);
    j.clear();
    scene.RunFrame(kDt);
    scene.RunFrame(kDt);
    EXPECT_EQ(j, c.expected) << c.what;
  }
}

// First frames come in creation order, with what a first-frame step made where its maker's came;
// one that waits on an inactive object has its first frame in the frame it takes part, unless a
// step before it in that frame's walk is what woke it while the walk had passed it.
TEST(FrameListsTest, FirstFramesInTheirOrder) {
  struct Case {
    const char* what;
    std::function<void(Scene&, std::vector<std::string>&)> build;
    std::vector<std::string> expected;  // the first frames of frames 1 to 3
  };
  auto firsts = [](const std::vector<std::string>& j) {
    std::vector<std::string> out;
    for (const std::string& s : j) {
      if (s.find(":first@") != std::string::npos) out.push_back(s);
    }
    return out;
  };
  const std::vector<Case> cases = {
      {"a's first frame activates c after it: the same frame; and b before it: the next",
       [](Scene& s, std::vector<std::string>& j) {
         Actor* b = MakeActor(s, j, "b");
         b->object().SetActive(false);
         Actor* a = MakeActor(s, j, "a");
         Actor* c = MakeActor(s, j, "c");
         c->object().SetActive(false);
         a->atFirstFrame = [b, c] {
           b->object().SetActive(true);
           c->object().SetActive(true);
         };
       },
       {"a:first@1", "c:first@1", "b:first@2"}},
      {"a's first frame removes b after it at once: b never has one",
       [](Scene& s, std::vector<std::string>& j) {
         Actor* a = MakeActor(s, j, "a");
         Actor* b = MakeActor(s, j, "b");
         MakeActor(s, j, "c");
         a->atFirstFrame = [&s, b] { s.DestroyImmediate(&b->object()); };
       },
       {"a:first@1", "c:first@1"}},
      {"a's first frame makes m: the next frame, though m is active now",
       [](Scene& s, std::vector<std::string>& j) {
         Actor* a = MakeActor(s, j, "a");
         MakeActor(s, j, "b");
         a->atFirstFrame = [&s, &j] { MakeActor(s, j, "m"); };
       },
       {"a:first@1", "b:first@1", "m:first@2"}},
      {"what a's first frame made waits where a was: before w, made earlier but waiting",
       [](Scene& s, std::vector<std::string>& j) {
         SceneObject* shelf = s.CreateObject("shelf");
         shelf->SetActive(false);
         Actor* a = MakeActor(s, j, "a");
         Actor* w = MakeActor(s, j, "w");
         w->object().SetActive(false);
         // More than the room between two keys holds without renumbering.
         a->atFirstFrame = [&s, &j, shelf] {
           for (int i = 0; i < 40; ++i) MakeActor(s, j, "m" + std::to_string(i), shelf);
         };
         MakeActor(s, j, "z", shelf);  // waits from the start: it comes after them too
         Actor* waker = MakeActor(s, j, "waker");
         waker->atFrame = [shelf, w] {  // frame 1: every one of them takes part from frame 2
           shelf->SetActive(true);
           w->object().SetActive(true);
         };
       },
       [] {
         std::vector<std::string> e = {"a:first@1", "waker:first@1"};
         for (int i = 0; i < 40; ++i) e.push_back("m" + std::to_string(i) + ":first@2");
         e.push_back("w:first@2");
         e.push_back("z:first@2");
         return e;
       }()},
  };
  for (const Case& c : cases) {
    std::vector<std::string> j;
    Scene scene;
    c.build(scene, j);
    for (int f = 0; f < 3; ++f) scene.RunFrame(kDt);
    EXPECT_EQ(firsts(j), c.expected) << c.what;
  }
}

}  // namespace
}  // namespace engine
