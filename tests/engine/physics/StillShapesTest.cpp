// The trigger step makes a shape again only when a placement on its chain, or the collider's
// own centre or size, changed: everything that moves a collider without touching its own
// transform is still seen, and a collider that joins, leaves or comes back during the event
// walk is treated as any other.
#include <gtest/gtest.h>

#include <functional>

#include "PhysicsTestSupport.h"

namespace engine {
namespace {

using StillShapesTest = PhysicsFixture;

// The arrow stands at the origin; the box starts 3 to its left on a chain of `depth` empty
// objects, and each case moves it onto the arrow one way. The arrow and the box both stood
// still the step before, so only the change can tell the step that anything moved.
struct MoveCase {
  const char* name;
  int depth;  // objects above the box
  std::function<void(SceneObject& box, CollisionBox& collider, SceneObject* top)> move;
};

class MovedWithoutItsTransformTest : public PhysicsFixture,
                                     public ::testing::WithParamInterface<MoveCase> {};

TEST_P(MovedWithoutItsTransformTest, IsMetWhereItGoes) {
  const MoveCase& c = GetParam();
  Ball("arrow", {0, 0, 0});
  SceneObject* top = nullptr;
  SceneObject* parent = nullptr;
  for (int d = 0; d < c.depth; ++d) {
    SceneObject* o = parent ? scene.CreateObject("p" + std::to_string(d), parent)
                            : scene.CreateObject("p" + std::to_string(d));
    if (!top) top = o;
    parent = o;
  }
  SceneObject* box = Box("box", {-3, 0, 0});
  if (parent) box->Reparent(parent, true);
  for (int f = 0; f < 3; ++f) EXPECT_EQ(FrameEvents(), Lines{});  // standing still
  c.move(*box, *box->Find<CollisionBox>(), top);
  EXPECT_EQ(FrameEvents(), (Lines{"arrow enter box", "box enter arrow"}));
  EXPECT_EQ(FrameEvents(), Lines{});
  EXPECT_EQ(physics().contactCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Moves, MovedWithoutItsTransformTest,
    ::testing::Values(MoveCase{"its_own_transform", 0,
                               [](SceneObject& box, CollisionBox&, SceneObject*) {
                                 box.transform.SetPosition({0, 0, 0});
                               }},
                      MoveCase{"its_parent", 1,
                               [](SceneObject&, CollisionBox&, SceneObject* top) {
                                 top->transform.SetPosition({3, 0, 0});
                               }},
                      MoveCase{"the_top_of_a_chain_of_three", 3,
                               [](SceneObject&, CollisionBox&, SceneObject* top) {
                                 top->transform.SetPosition({3, 0, 0});
                               }},
                      MoveCase{"the_top_of_a_chain_deeper_than_is_kept", 6,
                               [](SceneObject&, CollisionBox&, SceneObject* top) {
                                 top->transform.SetPosition({3, 0, 0});
                               }},
                      MoveCase{"its_parent_turning", 1,
                               [](SceneObject&, CollisionBox&, SceneObject* top) {
                                 top->transform.SetEulerAngles({0, 180, 0});
                                 top->transform.SetPosition({-3, 0, 0});
                               }},
                      MoveCase{"its_parent_stretching", 1,
                               [](SceneObject&, CollisionBox&, SceneObject* top) {
                                 top->transform.SetLocalScale({2, 1, 1});
                                 top->transform.SetPosition({6, 0, 0});
                               }},
                      MoveCase{"a_new_parent_elsewhere", 1,
                               [](SceneObject& box, CollisionBox&, SceneObject*) {
                                 SceneObject* elsewhere = box.scene().CreateObject("elsewhere");
                                 elsewhere->transform.SetPosition({3, 0, 0});
                                 box.Reparent(elsewhere, false);
                               }},
                      MoveCase{"its_centre", 0,
                               [](SceneObject&, CollisionBox& collider, SceneObject*) {
                                 collider.center = {3, 0, 0};
                               }},
                      MoveCase{"its_size", 0,
                               [](SceneObject&, CollisionBox& collider, SceneObject*) {
                                 collider.size = {7, 1, 1};
                               }}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(StillShapesTest, ABallGrowsOntoABox) {
  Box("box", {0, 0, 0});
  SceneObject* ball = Ball("ball", {-3, 0, 0}, 0.5f);
  for (int f = 0; f < 2; ++f) EXPECT_EQ(FrameEvents(), Lines{});
  ball->Find<CollisionBall>()->radius = 3.0f;
  EXPECT_EQ(FrameEvents(), (Lines{"box enter ball", "ball enter box"}));
  ball->Find<CollisionBall>()->radius = 0.5f;
  EXPECT_EQ(FrameEvents(), (Lines{"box leave ball", "ball leave box"}));
}

// A trigger standing still in another keeps the contact, with no events, and leaves when the
// other moves away; the still one's shape was not made again meanwhile.
TEST_F(StillShapesTest, AStillContactLastsUntilEitherMoves) {
  Box("still", {0, 0, 0});
  SceneObject* other = Box("other", {0.5f, 0, 0});
  EXPECT_EQ(FrameEvents().size(), 2u);
  for (int f = 0; f < 3; ++f) EXPECT_EQ(FrameEvents(), Lines{});
  EXPECT_EQ(physics().contactCount(), 1);
  other->transform.SetPosition({5, 0, 0});
  EXPECT_EQ(FrameEvents(), (Lines{"still leave other", "other leave still"}));
}

// Switches other objects on or off from an event, as a target that hides the next one or
// shows a bonus does.
class Toggler : public Cloneable<Toggler> {
 public:
  SceneObject* target = nullptr;
  bool activate = false;
  void OnOverlapBegin(Collider&) override { target->SetActive(activate); }
};

// An object activated by an event of the step takes part from the next step, where it
// stands, like any new collider; one deactivated by an event gets none of the step's later
// events, and its place in the step is taken by another whose events go on.
TEST_F(StillShapesTest, CollidersSwitchedDuringTheEventWalk) {
  SceneObject* hidden = Box("hidden", {0, 0, 8});
  hidden->SetActive(false);
  SceneObject* first = Box("first", {0, 0, 2});
  SceneObject* gone = Box("gone", {0, 0, 4});
  Box("last", {0, 0, 6});
  auto* shows = first->Add<Toggler>();
  shows->target = hidden;
  shows->activate = true;
  auto* hides = first->Add<Toggler>();
  hides->target = gone;
  SceneObject* arrow = Ball("arrow", {0, 0, -2});
  EXPECT_EQ(FrameEvents(), Lines{});
  arrow->transform.SetPosition({0, 0, 8});  // through first, gone and last, onto hidden
  EXPECT_EQ(FrameEvents(), (Lines{"first enter arrow", "arrow enter first", "first leave arrow",
                                  "arrow leave first", "last enter arrow", "arrow enter last",
                                  "last leave arrow", "arrow leave last"}));
  // The shown box meets the arrow where both stand.
  EXPECT_EQ(FrameEvents(), (Lines{"arrow enter hidden", "hidden enter arrow"}));
  EXPECT_EQ(physics().contactCount(), 1);
  EXPECT_EQ(physics().colliderCount(), 4);
}

}  // namespace
}  // namespace engine
