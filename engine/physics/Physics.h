#pragma once
// The trigger step (FramePhase::Triggers): moves rigid bodies by their velocity, then sweeps
// every collider from its pose at the last step to the present one and reports the pairs whose
// overlap began or ended, in the order in which that happens along the motion. An object that
// jumps across another in one frame reports enter and then leave.
//
// A collider that is new, enabled, activated or teleported starts where it stands. One that is
// disabled, deactivated or destroyed drops its contacts without a leave event. Events go to the
// enabled components of both objects, first to the collider that joined the step earlier (a
// re-enabled collider joins anew); a collider disabled by an earlier event of the same step
// gets no more events.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/SceneSystem.h"
#include "engine/math/internal/Ray.h"
#include "engine/physics/Collider.h"
#include "engine/physics/internal/BroadPhase.h"

namespace engine {

class RigidBody;
class SceneObject;

struct RaycastHit {
  Collider* collider = nullptr;
  float distance = 0.0f;
  Vec3 point{0.0f};
};

class Physics : public SceneSystem {
 public:
  explicit Physics(Scene& scene);

  // The nearest active, enabled collider (triggers included) along `ray` within `maxDistance`.
  bool Raycast(const Ray& ray, float maxDistance, RaycastHit* hit) const;
  // Sets the object's world position and teleports every collider in its hierarchy.
  static void Teleport(SceneObject& object, Vec3 position);

  int colliderCount() const { return static_cast<int>(entries_.size()); }
  // Pairs overlapping at the end of the last step.
  int contactCount() const;

  void Step(FramePhase phase) override;

 private:
  friend class Collider;
  friend class RigidBody;
  struct Contact {
    uint32_t id;    // the other collider's
    uint32_t slot;  // its place in entries_, kept as entries move
  };
  // The collider's own kind, for the shapes the step makes without a virtual call.
  enum class Kind : uint8_t { Other, Box, Ball };
  // The object and up to this many above it: what a shape's placement is known by.
  static constexpr int kKnownDepth = 4;
  struct Entry {
    Collider* collider;
    const SceneObject* object;  // the collider's, read here by every pair test
    Handle<Collider> handle;
    uint32_t id;
    physics::WorldShape shape;      // at the last step
    Vec3 before{0.0f};              // centre at the step before that, or where it starts
    bool fresh = true;              // nowhere to sweep from
    bool trigger = false;           // the collider's, as the step began
    std::vector<Contact> touching;  // the colliders it overlaps
    physics::Aabb bounds;           // the shape's
    // What the shape was made from, so that an unchanged one is known without making it again:
    // the placements' versions of the object and of those above it (depth of them; 0 when the
    // shape is made every step), and the collider's centre and size (a ball's radius in x).
    Kind kind = Kind::Other;
    uint8_t depth = 0;
    unsigned long versions[kKnownDepth] = {};
    Vec3 madeCentre{0.0f}, madeSize{0.0f};
  };
  struct Event {
    float time;
    bool enter;
    uint32_t first, second;  // ids, older first
    // Where the two entries were when it was found: looked at before the ids' map, since an
    // entry moves only when another is removed.
    uint32_t firstSlot, secondSlot;
  };

  void Add(Collider& c);
  void Remove(Collider& c);
  void Add(RigidBody& b);
  void Remove(RigidBody& b);

  void MoveBodies();
  void UpdatePoses();
  static bool Unchanged(const Entry& e);
  static void MakeShape(Entry& e);
  void FindEvents();
  void TestPair(Entry& a, Entry& b);
  void Deliver(const Event& e);
  Entry* Find(uint32_t id);
  // The entry of `id`, looked for first at `slot`.
  Entry* Find(uint32_t id, uint32_t slot);
  static bool Touching(const Entry& a, uint32_t id);
  static void Untouch(Entry& a, uint32_t id);

  Scene& scene_;
  std::vector<Entry> entries_;
  std::unordered_map<uint32_t, size_t> slotOf_;  // entry id -> its place in entries_
  std::vector<Event> events_;
  std::vector<Event> delivering_;
  physics::BroadPhase broadPhase_;
  // Per entry, from the poses to the search for events: the box swept over the step and
  // whether the shape changed. Apart from the entries, so the broad phase reads them in place.
  std::vector<physics::Aabb> swept_;
  std::vector<uint8_t> moved_;
  std::vector<Handle<RigidBody>> bodies_;
  uint32_t nextId_ = 1;
};

}  // namespace engine
