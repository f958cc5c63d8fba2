#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Scene.h"
#include "engine/math/internal/StableSort.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/internal/Picking.h"
#include "engine/physics/internal/Placement.h"

namespace engine {

namespace {

// Up to this many events a step are sorted by insertion.
constexpr size_t kFewEvents = 32;

// Trigger callbacks to every enabled component of the object.
void Send(SceneObject& object, bool enter, Collider& other) {
  for (size_t i = 0; i < object.components().size(); ++i) {
    Component* c = object.components()[i].get();
    if (!c->takesPart()) continue;
    if (enter) {
      c->OnOverlapBegin(other);
    } else {
      c->OnOverlapEnd(other);
    }
  }
}

}  // namespace

Physics::Physics(Scene& scene) : scene_(scene) {
  scene.AddStep(FramePhase::Triggers, this);
  scene.System<Picking>();  // colliders can be pressed as soon as there are colliders
}

// ---- Registry ------------------------------------------------------------------------------

void Physics::Add(Collider& c) {
  if (c.slot_ >= 0) return;
  c.slot_ = static_cast<long>(entries_.size());
  c.teleported_ = false;
  Entry e{.collider = &c,
          .object = &c.object(),
          .handle = Handle<Collider>(&c),
          .id = nextId_++,
          .shape = c.ShapeInWorld(),
          .trigger = c.isTrigger,
          .touching = {},
          .bounds = {},
          .kind = dynamic_cast<const CollisionBox*>(&c)    ? Kind::Box
                  : dynamic_cast<const CollisionBall*>(&c) ? Kind::Ball
                                                           : Kind::Other};
  slotOf_[e.id] = entries_.size();
  entries_.push_back(std::move(e));
}

void Physics::Remove(Collider& c) {
  if (c.slot_ < 0 || c.slot_ >= static_cast<long>(entries_.size())) return;
  const size_t slot = static_cast<size_t>(c.slot_);
  const uint32_t id = entries_[slot].id;
  for (const Contact& other : entries_[slot].touching) Untouch(entries_[other.slot], id);
  slotOf_.erase(id);
  if (slot + 1 != entries_.size()) {
    Entry& moved = entries_[slot] = std::move(entries_.back());
    moved.collider->slot_ = static_cast<long>(slot);
    slotOf_[moved.id] = slot;
    // Its partners find it at its new place.
    for (const Contact& other : moved.touching) {
      for (Contact& back : entries_[other.slot].touching) {
        if (back.id == moved.id) back.slot = static_cast<uint32_t>(slot);
      }
    }
  }
  entries_.pop_back();
  c.slot_ = -1;
}

void Physics::Add(RigidBody& b) { bodies_.emplace_back(&b); }

void Physics::Remove(RigidBody& b) {
  std::erase_if(bodies_, [&](const Handle<RigidBody>& h) { return !h || h == &b; });
}

Physics::Entry* Physics::Find(uint32_t id) {
  auto it = slotOf_.find(id);
  return it == slotOf_.end() ? nullptr : &entries_[it->second];
}

Physics::Entry* Physics::Find(uint32_t id, uint32_t slot) {
  if (slot < entries_.size() && entries_[slot].id == id) return &entries_[slot];
  return Find(id);
}

bool Physics::Touching(const Entry& a, uint32_t id) {
  return std::any_of(a.touching.begin(), a.touching.end(),
                     [id](const Contact& c) { return c.id == id; });
}

void Physics::Untouch(Entry& a, uint32_t id) {
  std::erase_if(a.touching, [id](const Contact& c) { return c.id == id; });
}

int Physics::contactCount() const {
  size_t n = 0;
  for (const Entry& e : entries_) n += e.touching.size();
  return static_cast<int>(n / 2);
}

void Physics::Teleport(SceneObject& object, Vec3 position) {
  object.transform.SetPosition(position);
  for (Collider* c : object.FindAllInChildren<Collider>(true)) c->Teleport();
}

// ---- The step ------------------------------------------------------------------------------

void Physics::Step(FramePhase) {
  MoveBodies();
  UpdatePoses();
  FindEvents();
  // Along the motion; at the same moment, by the pairs' ids (the order they joined the step),
  // so the order never depends on how the pairs were found. A pair's enter stays before its
  // leave. A step's few events by insertion, which is as stable and allocates nothing.
  auto earlier = [](const Event& a, const Event& b) {
    if (a.time != b.time) return a.time < b.time;
    if (a.first != b.first) return a.first < b.first;
    return a.second < b.second;
  };
  StableSortFew(events_, kFewEvents, earlier);
  // Delivered from a list of their own: the buffers are kept between steps.
  delivering_.swap(events_);
  for (const Event& e : delivering_) Deliver(e);
  delivering_.clear();
}

void Physics::MoveBodies() {
  const float dt = scene_.time().frameSeconds;
  for (const Handle<RigidBody>& h : bodies_) {
    RigidBody* b = h.Get();
    if (!b || b->isKinematic || !b->takesPart()) continue;
    Transform& t = b->transform();
    t.SetPosition(t.position() + b->velocity * dt);
  }
}

void Physics::UpdatePoses() {
  swept_.resize(entries_.size());
  moved_.resize(entries_.size());
  // The colliders and their objects lie all over the heap and waiting on each in turn is
  // most of the step: ask for them a few entries ahead, from the entry's own pointers (the
  // collider's, to find its object, would be a wait of its own): the collider's first two
  // lines (its type and its shape's fields), and the object's placement and the fields the
  // placement reads.
  constexpr size_t kAhead = 16;
  const size_t n = entries_.size();
  for (size_t i = 0; i < n; ++i) {
    if (i + kAhead < n) {
      const Entry& ahead = entries_[i + kAhead];
      const char* c = reinterpret_cast<const char*>(ahead.collider);
      __builtin_prefetch(c);
      __builtin_prefetch(c + 64);
      const char* o = reinterpret_cast<const char*>(ahead.object);
      for (size_t at = 0; at < sizeof(SceneObject); at += 64) __builtin_prefetch(o + at);
    }
    Entry& e = entries_[i];
    const bool jumped = e.fresh || e.collider->teleported_;
    e.fresh = false;
    e.trigger = e.collider->isTrigger;
    e.collider->teleported_ = false;
    if (!jumped && Unchanged(e)) {
      // The shape it would make is the one it has: it stands still, and sweeps nothing.
      e.before = e.shape.centre;
      swept_[i] = e.bounds;
      moved_[i] = 0;
      continue;
    }
    // Made where it is kept: the last one is copied aside to tell whether it moved.
    const physics::WorldShape last = e.shape;
    MakeShape(e);
    const physics::WorldShape& now = e.shape;
    // Component by component, as the shape was made (a vector read whole would wait on it).
    bool moved = true;
    for (int k = 0; k < 3; ++k) {
      e.before[k] = jumped ? now.centre[k] : last.centre[k];  // a jump sweeps nothing
    }
    if (!jumped) moved = !(now == last);
    // The bounds, and the same shifted to where the centre was, written as they are made: a
    // box made aside and copied in whole would wait on its parts.
    physics::Aabb& swept = swept_[i];
    float sum = 0.0f;
    for (int k = 0; k < 3; ++k) {
      const float extent = now.Reach(k);
      const float low = now.centre[k] - extent, high = now.centre[k] + extent;
      e.bounds.min[k] = low;
      e.bounds.max[k] = high;
      const float d = e.before[k] - now.centre[k];
      swept.min[k] = low + d < low ? low + d : low;
      swept.max[k] = high < high + d ? high + d : high;
      sum += low + high;
    }
    moved_[i] = moved ? 1 : 0;
    // Known by its placement only while finite: a NaN never equals itself, so such a shape
    // counts as moved every step, and an infinite one sweeps a box of NaNs.
    if (e.depth > 0 && !std::isfinite(sum)) {
      e.depth = 0;
    }
  }
}

// True when the placements the shape was made from, and the collider's own centre and size,
// are all as they were: then making it again gives the same shape. A placement's version moves
// with every change of it, reparenting included, so while the object's is the same its parent
// is the same object, and so on up.
bool Physics::Unchanged(const Entry& e) {
  if (e.depth == 0) return false;
  const SceneObject* o = e.object;
  for (int k = 0; k < e.depth; ++k) {
    if (!o || o->transform.version() != e.versions[k]) return false;
    o = o->parent();
  }
  if (o) return false;
  // Compared as bits: a zero that changed its sign makes a shape that compares equal, but
  // not the same.
  Vec3 centre, size;
  if (e.kind == Kind::Box) {
    const auto& box = static_cast<const CollisionBox&>(*e.collider);
    centre = box.center;
    size = box.size;
  } else {
    const auto& ball = static_cast<const CollisionBall&>(*e.collider);
    centre = ball.center;
    size = Vec3(ball.radius, 0.0f, 0.0f);
  }
  return std::memcmp(&centre, &e.madeCentre, sizeof(Vec3)) == 0 &&
         std::memcmp(&size, &e.madeSize, sizeof(Vec3)) == 0;
}

// Makes the collider's shape as it stands in its entry, noting what it was made from.
void Physics::MakeShape(Entry& e) {
  if (e.kind == Kind::Box) {
    const auto& box = static_cast<const CollisionBox&>(*e.collider);
    e.madeCentre = box.center;
    e.madeSize = box.size;
    physics::PlaceBox(*e.object, box.center, box.size, e.shape);
  } else if (e.kind == Kind::Ball) {
    const auto& ball = static_cast<const CollisionBall&>(*e.collider);
    e.madeCentre = ball.center;
    e.madeSize = Vec3(ball.radius, 0.0f, 0.0f);
    physics::PlaceBall(*e.object, ball.center, ball.radius, e.shape);
  } else {
    e.depth = 0;
    e.shape = e.collider->ShapeInWorld();
    return;
  }
  const SceneObject* o = e.object;
  int k = 0;
  for (; o && k < kKnownDepth; o = o->parent()) e.versions[k++] = o->transform.version();
  e.depth = o ? 0 : static_cast<uint8_t>(k);
}

void Physics::FindEvents() {
  // Contacts whose swept boxes came apart end first; the sweep below never sees those pairs.
  for (size_t i = 0; i < entries_.size(); ++i) {
    // From the back: a test may end the contact it tests, which moves only those after it.
    const std::vector<Contact>& touching = entries_[i].touching;
    for (size_t k = touching.size(); k-- > 0;) {
      const Contact other = touching[k];
      const size_t j = other.slot;
      if (other.id < entries_[i].id) continue;  // from the older of the two
      if ((moved_[i] || moved_[j]) && !swept_[i].Overlaps(swept_[j])) {
        TestPair(entries_[i], entries_[j]);
      }
    }
  }
  // Only pairs whose swept boxes overlap and of which one moved can begin or go on touching.
  for (auto [i, j] : broadPhase_.Pairs(swept_, moved_)) {
    Entry& a = entries_[i];
    Entry& b = entries_[j];
    // The older first, so the sweep is the same however the pair was found.
    if (a.id < b.id) {
      TestPair(a, b);
    } else {
      TestPair(b, a);
    }
  }
}

void Physics::TestPair(Entry& a, Entry& b) {
  const bool was = Touching(a, b.id);
  const bool reports = (a.trigger || b.trigger) && a.object != b.object;
  physics::Interval overlap;
  if (reports) overlap = physics::SweepOverlap(a.shape, b.shape, b.before - a.before);
  const uint32_t first = std::min(a.id, b.id), second = std::max(a.id, b.id);
  const uint32_t slotA = static_cast<uint32_t>(&a - entries_.data());
  const uint32_t slotB = static_cast<uint32_t>(&b - entries_.data());
  const uint32_t firstSlot = a.id < b.id ? slotA : slotB, secondSlot = a.id < b.id ? slotB : slotA;
  auto event = [&](float time, bool enter) {
    events_.push_back({time, enter, first, second, firstSlot, secondSlot});
  };
  const bool now = overlap.hit && overlap.exit >= 1.0f;
  if (was) {
    // Still overlapping somewhere on the way: they never parted (a turn of either shape may
    // make the start of the sweep look apart).
    if (!overlap.hit) {
      event(0.0f, false);
    } else if (!now) {
      event(overlap.exit, false);
    }
  } else if (overlap.hit) {
    event(overlap.enter, true);
    if (!now) event(overlap.exit, false);
  }
  if (now && !was) {
    a.touching.push_back({b.id, slotB});
    b.touching.push_back({a.id, slotA});
  } else if (!now && was) {
    Untouch(a, b.id);
    Untouch(b, a.id);
  }
}

void Physics::Deliver(const Event& e) {
  // Earlier events may have disabled either collider; then its contacts are already gone.
  auto live = [&](uint32_t id, uint32_t slot) -> Collider* {
    Entry* en = Find(id, slot);
    return en ? en->handle.Get() : nullptr;
  };
  Collider* a = live(e.first, e.firstSlot);
  Collider* b = live(e.second, e.secondSlot);
  if (!a || !b) return;
  Send(a->object(), e.enter, *b);
  a = live(e.first, e.firstSlot);
  b = live(e.second, e.secondSlot);
  if (!a || !b) return;
  Send(b->object(), e.enter, *a);
}

// ---- Queries -------------------------------------------------------------------------------

bool Physics::Raycast(const Ray& ray, float maxDistance, RaycastHit* hit) const {
  const Collider* best = nullptr;
  float bestDistance = maxDistance;
  for (const Entry& e : entries_) {
    float d = physics::RayDistance(ray, e.collider->ShapeInWorld());
    if (d >= 0.0f && d <= bestDistance) {
      bestDistance = d;
      best = e.collider;
    }
  }
  if (!best) return false;
  if (hit)
    *hit = {const_cast<Collider*>(best), bestDistance, ray.origin + ray.direction * bestDistance};
  return true;
}

}  // namespace engine
