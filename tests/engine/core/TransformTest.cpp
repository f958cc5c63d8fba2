/*
 * Checks how an object's local placement combines with its ancestors' into a world placement, and
 * what happens to both when the parent changes. The tests set local values, read world values back
 * and compare them within a tolerance, because the floating-point work rounds. Reparent is tried
 * both ways: with true the world placement must stay and the local values adapt, with false the
 * local values stay and the object moves with its new parent. ReparentTest runs the first way over
 * a table of placements.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"

namespace engine {
namespace {

void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(TransformTest, WorldFollowsParentChain) {
  Scene scene;
  SceneObject* p = scene.CreateObject("p");
  p->transform.SetLocalPosition({10, 0, 0});
  p->transform.SetLocalEulerAngles({0, 90, 0});
  p->transform.SetLocalScale({2, 2, 2});
  SceneObject* c = scene.CreateObject("c", p);
  c->transform.SetLocalPosition({0, 0, 1});
  // +z of a parent turned 90 degrees about y is world +x; scale 2 doubles the offset.
  ExpectNear(c->transform.position(), {12, 0, 0});
  // The way back: the world offset from the parent is (0, 0, -4), undoing the turn makes it (4, 0,
  // 0), and dividing by the scale of 2 gives the local (2, 0, 0).
  c->transform.SetPosition({10, 0, -4});
  ExpectNear(c->transform.localPosition(), {2, 0, 0});
  ExpectNear(c->transform.worldScale(), {2, 2, 2});
}

struct ReparentCase {
  const char* name;
  Vec3 parentPosition, parentEuler, parentScale;
  Vec3 childPosition, childEuler, childScale;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ReparentCase; without it a failing case would be printed as raw bytes.
void PrintTo(const ReparentCase& c, std::ostream* os) { *os << c.name; }

class ReparentTest : public ::testing::TestWithParam<ReparentCase> {};

TEST_P(ReparentTest, KeepingWorldPlacement) {
  const ReparentCase& k = GetParam();
  Scene scene;
  SceneObject* parent = scene.CreateObject("parent");
  parent->transform.SetLocalPosition(k.parentPosition);
  parent->transform.SetLocalEulerAngles(k.parentEuler);
  parent->transform.SetLocalScale(k.parentScale);
  SceneObject* child = scene.CreateObject("child");
  child->transform.SetLocalPosition(k.childPosition);
  child->transform.SetLocalEulerAngles(k.childEuler);
  child->transform.SetLocalScale(k.childScale);
  // Read while the child is still a root, so that these values are the reference for both moves
  // below.
  Vec3 pos = child->transform.position();
  Quat rot = child->transform.rotation();
  Vec3 scale = child->transform.worldScale();

  child->Reparent(parent, true);
  EXPECT_EQ(child->parent(), parent);
  ExpectNear(child->transform.position(), pos);
  // A quaternion and its negative are the same rotation, so the dot product may come out as 1 or
  // -1; its absolute value accepts both.
  EXPECT_NEAR(std::abs(glm::dot(child->transform.rotation(), rot)), 1.0f, 1e-4f);
  ExpectNear(child->transform.worldScale(), scale);

  // And back to the root, still in place.
  child->Reparent(nullptr, true);
  ExpectNear(child->transform.position(), pos);
  // At the root, local and world scale are the same, so the first scale must return. In
  // "uniformScale" the child's (1, 3, 1) becomes (0.5, 1.5, 0.5) under the parent and then (1, 3,
  // 1) again.
  ExpectNear(child->transform.localScale(), k.childScale);
}

// Non-uniform scale with a rotated child skews, which no TRS can keep; the cases avoid that
// by turning the child about the axis whose scale is its own (or using uniform scale).
INSTANTIATE_TEST_SUITE_P(
    Cases, ReparentTest,
    ::testing::Values(
        ReparentCase{
            "translated", {5, 0, 3}, {0, 0, 0}, {1, 1, 1}, {1, 2, 3}, {0, 0, 0}, {1, 1, 1}},
        ReparentCase{
            "rotated", {5, 0, 3}, {0, 90, 0}, {1, 1, 1}, {1, 2, 3}, {10, 20, 30}, {1, 1, 1}},
        ReparentCase{
            "uniformScale", {0, 1, 0}, {30, 40, 50}, {2, 2, 2}, {4, 0, -2}, {0, 45, 0}, {1, 3, 1}},
        ReparentCase{"stretchedAligned",
                     {-3, 0, 7},
                     {0, 0, 0},
                     {2, 1, 0.5f},
                     {1, 1, 1},
                     {0, 0, 0},
                     {1, 2, 4}},
        ReparentCase{"stretchedTurnedAboutY",
                     {2, 0, 2},
                     {0, 90, 0},
                     {2, 3, 2},
                     {1, 1, 1},
                     {0, 30, 0},
                     {1, 1, 1}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(TransformTest, ReparentWithoutKeepingUsesLocalValues) {
  Scene scene;
  SceneObject* parent = scene.CreateObject("parent");
  parent->transform.SetLocalPosition({5, 0, 0});
  SceneObject* child = scene.CreateObject("child");
  child->transform.SetLocalPosition({1, 0, 0});
  child->Reparent(parent, false);
  ExpectNear(child->transform.localPosition(), {1, 0, 0});
  // The parent's 5 plus the child's unchanged local 1.
  ExpectNear(child->transform.position(), {6, 0, 0});
}

TEST(TransformTest, CannotParentUnderOwnDescendant) {
  Scene scene;
  SceneObject* a = scene.CreateObject("a");
  SceneObject* b = scene.CreateObject("b", a);
  // Accepting this would close a loop, a under b under a, and a walk up the parents would never
  // end. The call is refused and the tree stays as it was.
  a->Reparent(b);
  EXPECT_EQ(a->parent(), nullptr);
  EXPECT_EQ(b->parent(), a);
}

}  // namespace
}  // namespace engine
