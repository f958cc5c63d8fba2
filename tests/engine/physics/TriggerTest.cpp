#include <gtest/gtest.h>

#include "PhysicsTestSupport.h"
#include "engine/physics/RigidBody.h"

namespace engine {
namespace {

using TriggerTest = PhysicsFixture;

// The ball stands clear of the box at the end of both frames, at x = -5 and x = 5. Only the sweep
// between them can find the box, which spans -0.5 to 0.5, so enter and leave come in the same
// frame and no contact remains.
TEST_F(TriggerTest, OneFrameJumpThroughABoxEntersThenLeaves) {
  Box("box", {0, 0, 0});
  SceneObject* arrow = Ball("arrow", {-5, 0, 0});
  EXPECT_EQ(FrameEvents(), Lines{});
  arrow->transform.SetPosition({5, 0, 0});
  EXPECT_EQ(FrameEvents(),
            (Lines{"box enter arrow", "arrow enter box", "box leave arrow", "arrow leave box"}));
  EXPECT_EQ(physics().contactCount(), 0);
}

// "near" is left before "far" is entered: events of different pairs are merged by their time along
// the motion, not grouped as all enters and then all leaves.
TEST_F(TriggerTest, EventsComeInTheOrderAlongTheMotion) {
  Box("near", {2, 0, 0});
  Box("far", {-2, 0, 0});
  SceneObject* arrow = Ball("arrow", {5, 0, 0});
  Frame();
  arrow->transform.SetPosition({-5, 0, 0});
  journal.clear();
  Frame();
  Lines boxesOnly;
  for (auto& l : journal) {
    // True when the line does not start with "arrow", which leaves out the lines the ball itself
    // wrote.
    if (l.rfind("arrow", 0) != 0) boxesOnly.push_back(l);
  }
  EXPECT_EQ(boxesOnly,
            (Lines{"near enter arrow", "near leave arrow", "far enter arrow", "far leave arrow"}));
}

// A tall field of many boxes (the grid's cells hold a few each) and a ball that crosses all
// of them in one frame, at any speed: every box is met and left, in the order along the way;
// the boxes that stand still meet nothing among themselves.
TEST_F(TriggerTest, AFastCrossingOfAFullFieldMeetsEveryBoxInOrder) {
  constexpr int kRows = 300;
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < 5; ++c) {
      // Unit boxes 2 apart leave gaps of 1, so no two boxes touch. Column 2 stands at x = 4, on
      // the ball's path.
      Box("b" + std::to_string(r) + "_" + std::to_string(c), {2.0f * c, 0, 2.0f * r});
    }
  }
  SceneObject* ball = Ball("ball", {4, 0, -3});
  Frame();
  // The last row is at z = 598, so 603 lies beyond it, as -3 lies before the first. A positive end
  // means the rows are met from 0 up, otherwise from 299 down.
  for (float end : {2.0f * kRows + 3.0f, -3.0f}) {  // up the middle column, then back down
    ball->transform.SetPosition({4, 0, end});
    journal.clear();
    Frame();
    Lines expected;
    for (int i = 0; i < kRows; ++i) {
      int r = end > 0 ? i : kRows - 1 - i;
      std::string box = "b" + std::to_string(r) + "_2";
      expected.push_back(box + " enter ball");
      expected.push_back(box + " leave ball");
    }
    Lines boxesOnly;
    for (auto& l : journal) {
      if (l.rfind("ball", 0) != 0) boxesOnly.push_back(l);
    }
    EXPECT_EQ(boxesOnly, expected);
    EXPECT_EQ(physics().contactCount(), 0);
  }
}

TEST_F(TriggerTest, EnterStayLeaveOverSeveralFrames) {
  Box("box", {0, 0, 0});
  SceneObject* arrow = Ball("arrow", {-2, 0, 0});
  Frame();
  // Steps of 0.25 from x = -2 to 2; the ball (radius 0.1) meets the box while |x| <= 0.6.
  std::vector<std::pair<float, Lines>> seen;
  for (int k = 1; k <= 16; ++k) {
    arrow->transform.SetPosition({-2 + 0.25f * k, 0, 0});
    Lines events = FrameEvents();
    // Only frames with events are kept. The ball enters at k = 6 (x = -0.5), stays in silence
    // until k = 10 (x = 0.5) and leaves at k = 11 (x = 0.75), which makes two entries.
    if (!events.empty()) seen.push_back({-2 + 0.25f * k, events});
  }
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_FLOAT_EQ(seen[0].first, -0.5f);
  EXPECT_EQ(seen[0].second, (Lines{"box enter arrow", "arrow enter box"}));
  EXPECT_FLOAT_EQ(seen[1].first, 0.75f);
  EXPECT_EQ(seen[1].second, (Lines{"box leave arrow", "arrow leave box"}));
}

// One placement of a unit box and a small still ball; "meets" says whether they touch.
struct PlacementCase {
  const char* name;
  Vec3 scale;
  Vec3 euler;          // degrees
  bool rotatedParent;  // the rotation sits on a parent instead
  Vec3 ball;
  bool meets;
};

class PlacementTest : public PhysicsFixture, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(PlacementTest, BoxesFollowRotationAndStretch) {
  const PlacementCase& c = GetParam();
  SceneObject* box = Box("box", {0, 0, 0});
  box->transform.SetLocalScale(c.scale);
  if (c.rotatedParent) {
    SceneObject* pivot = scene.CreateObject("pivot");
    pivot->transform.SetEulerAngles(c.euler);
    // With false the box keeps its local placement and so takes on the pivot's rotation. Were its
    // world placement kept, it would stay unturned and the parent cases would not hold.
    box->Reparent(pivot, false);
  } else {
    box->transform.SetEulerAngles(c.euler);
  }
  Ball("ball", c.ball, 0.05f);
  Lines events = FrameEvents();
  EXPECT_EQ(!events.empty(), c.meets) << c.name;
}

// A scale of 14 gives a half length of 7: the ball of radius 0.05 touches at 6.9 but not at 7.2.
// The cube turned by 45 degrees has its corner at 0.707, so 0.66 is inside. Its face is 0.5 from
// the centre, while (0.4, 0.4) is 0.566 away and the ball reaches in only to 0.516, although an
// outer box along the axes would hold it.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlacementTest,
    ::testing::Values(
        PlacementCase{"StretchedReaches", {14, 1, 1}, {0, 0, 0}, false, {6.9f, 0, 0}, true},
        PlacementCase{"StretchedEnds", {14, 1, 1}, {0, 0, 0}, false, {7.2f, 0, 0}, false},
        PlacementCase{"StretchedIsThin", {14, 1, 1}, {0, 0, 0}, false, {0, 0, 0.6f}, false},
        PlacementCase{"TurnedStretchAlongZ", {14, 1, 1}, {0, 90, 0}, false, {0, 0, 6.9f}, true},
        PlacementCase{"TurnedStretchNotAlongX", {14, 1, 1}, {0, 90, 0}, false, {6.9f, 0, 0}, false},
        PlacementCase{"CornerOfTurnedCube", {1, 1, 1}, {0, 45, 0}, false, {0.66f, 0, 0}, true},
        PlacementCase{"FaceOfTurnedCube", {1, 1, 1}, {0, 45, 0}, false, {0.4f, 0, 0.4f}, false},
        PlacementCase{"TurnedParent", {4, 1, 1}, {0, 90, 0}, true, {0, 0, -1.9f}, true},
        PlacementCase{"TurnedParentNotX", {4, 1, 1}, {0, 90, 0}, true, {1.9f, 0, 0}, false}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(TriggerTest, SweptSphereFollowsTheRoundedCorner) {
  // A ball of radius 0.5 moving diagonally past the corner (0.5, 0.5) of a unit box, within
  // the box grown by the radius but 0.55 from the corner: no contact. At 0.45: a contact.
  for (float gap : {0.55f, 0.45f}) {
    journal.clear();
    Scene s;
    std::vector<std::string> lines;
    SceneObject* box = s.CreateObject("box");
    box->Add<CollisionBox>()->isTrigger = true;
    box->Add<Journal>(&lines);
    SceneObject* ball = s.CreateObject("ball");
    ball->Add<CollisionBall>()->radius = 0.5f;
    const float c = 1.0f + gap * std::sqrt(2.0f);  // the line x + z = c
    ball->transform.SetPosition({c + 2, 0, -2});
    s.RunFrame(kDt);
    ball->transform.SetPosition({-2, 0, c + 2});
    s.RunFrame(kDt);
    if (gap > 0.5f) {
      EXPECT_EQ(lines, Lines{}) << gap;
    } else {
      EXPECT_EQ(lines, (Lines{"box enter ball", "box leave ball"})) << gap;
    }
  }
}

TEST_F(TriggerTest, TeleportIsNotSwept) {
  Box("box", {0, 0, 0});
  SceneObject* arrow = Ball("arrow", {-5, 0, 0});
  Frame();
  // Goes right across the box, yet without an event, since the start of the next sweep moves along
  // with the object.
  Physics::Teleport(*arrow, {5, 0, 0});
  EXPECT_EQ(FrameEvents(), Lines{});
  Physics::Teleport(*arrow, {0, 0, 0});  // into the box: met where it lands
  EXPECT_EQ(FrameEvents(), (Lines{"box enter arrow", "arrow enter box"}));
  Physics::Teleport(*arrow, {-5, 0, 0});
  EXPECT_EQ(FrameEvents(), (Lines{"box leave arrow", "arrow leave box"}));
}

TEST_F(TriggerTest, NewColliderStartsWhereItStands) {
  Box("box", {0, 0, 0});
  Frame();
  SceneObject* arrow = scene.CreateObject("arrow");
  arrow->transform.SetPosition({0.2f, 0, 0});
  arrow->Add<Journal>(&journal);
  arrow->Add<CollisionBall>();
  EXPECT_EQ(FrameEvents(), (Lines{"box enter arrow", "arrow enter box"}));
}

TEST_F(TriggerTest, DisabledColliderGivesNoEvent) {
  SceneObject* box = Box("box", {0, 0, 0});
  box->Find<CollisionBox>()->SetEnabled(false);
  SceneObject* arrow = Ball("arrow", {-5, 0, 0});
  Frame();
  arrow->transform.SetPosition({5, 0, 0});
  EXPECT_EQ(FrameEvents(), Lines{});
}

TEST_F(TriggerTest, LeavingTheStepDropsContactsWithoutALeave) {
  SceneObject* box = Box("box", {0, 0, 0});
  SceneObject* arrow = Ball("arrow", {0, 0, 0});
  EXPECT_EQ(FrameEvents().size(), 2u);
  EXPECT_EQ(physics().contactCount(), 1);

  box->Find<CollisionBox>()->SetEnabled(false);
  EXPECT_EQ(physics().contactCount(), 0);
  EXPECT_EQ(FrameEvents(), Lines{});
  // Enabled where it stands: met again, now as the newer collider of the pair.
  box->Find<CollisionBox>()->SetEnabled(true);
  EXPECT_EQ(FrameEvents(), (Lines{"arrow enter box", "box enter arrow"}));

  arrow->SetActive(false);
  EXPECT_EQ(FrameEvents(), Lines{});
  arrow->SetActive(true);
  EXPECT_EQ(FrameEvents().size(), 2u);

  scene.Destroy(arrow);
  EXPECT_EQ(FrameEvents(), Lines{});
  EXPECT_EQ(FrameEvents(), Lines{});
  EXPECT_EQ(physics().contactCount(), 0);
  EXPECT_EQ(physics().colliderCount(), 1);
}

// A collider leaving the step moves another into its place, and a new one takes the place
// that left; the moved one's contacts go on and end as usual.
TEST_F(TriggerTest, ContactsHoldWhenAnotherColliderLeavesTheStep) {
  SceneObject* gone = Box("gone", {20, 0, 0});
  Box("box", {0, 0, 0});
  SceneObject* arrow = Ball("arrow", {0, 0, 0});
  EXPECT_EQ(FrameEvents().size(), 2u);
  gone->Find<CollisionBox>()->SetEnabled(false);
  Box("new", {40, 0, 0});
  EXPECT_EQ(physics().contactCount(), 1);
  EXPECT_EQ(FrameEvents(), Lines{});
  // Far away at once: only the contact itself can tell that it ended.
  Physics::Teleport(*arrow, {5, 0, 0});
  EXPECT_EQ(FrameEvents(), (Lines{"box leave arrow", "arrow leave box"}));
  EXPECT_EQ(physics().contactCount(), 0);
}

// The path of the one-frame jump again, with the box's trigger flag off: the ball passes through
// and neither side gets a line.
TEST_F(TriggerTest, SolidPairsReportNothing) {
  Box("wall", {0, 0, 0}, Vec3(1.0f), false);
  SceneObject* arrow = Ball("arrow", {-5, 0, 0});
  Frame();
  arrow->transform.SetPosition({5, 0, 0});
  EXPECT_EQ(FrameEvents(), Lines{});
}

// Disables the other side on enter, as a target that takes the arrow away would.
class Switcher : public Cloneable<Switcher> {
 public:
  // Runs while the frame's events are still being handed out, so it changes a collider that has
  // more of them waiting.
  void OnOverlapBegin(Collider& other) override { other.SetEnabled(false); }
};

TEST_F(TriggerTest, ColliderDisabledByAnEventGetsNoMore) {
  SceneObject* first = Box("first", {2, 0, 0});
  first->Add<Switcher>();
  Box("second", {-2, 0, 0});
  SceneObject* arrow = Ball("arrow", {5, 0, 0});
  Frame();
  arrow->transform.SetPosition({-5, 0, 0});
  // The ball is disabled by the first event, which drops its own enter line, the leave from
  // "first" and everything about "second".
  EXPECT_EQ(FrameEvents(), Lines{"first enter arrow"});
}

TEST_F(TriggerTest, RigidBodyVelocityIsIntegratedAndSwept) {
  Box("box", {3, 0, 0});
  SceneObject* body = Ball("body", {0, 0, 0});
  auto* rb = body->Add<RigidBody>();
  Frame();
  rb->velocity = {360, 0, 0};  // 6 units a frame: across the box in one step
  EXPECT_EQ(FrameEvents(),
            (Lines{"box enter body", "body enter box", "box leave body", "body leave box"}));
  EXPECT_NEAR(body->transform.position().x, 6.0f, 1e-4);
  // The velocity is still 360, but a kinematic body is not moved by it, so x stays at 6.
  rb->isKinematic = true;
  Frame();
  EXPECT_NEAR(body->transform.position().x, 6.0f, 1e-4);
}

}  // namespace
}  // namespace engine
