/*
 * Records where the bodies of a level stand by running it untouched and sampling their transforms
 * after each frame. The bodies are gathered once, right after the start, by a walk down from the
 * enemy creator's object; the samples then go into each body's tracks. The lookups at the top read
 * those tracks back for a frame and a point, with the plane's second coordinate holding world z.
 */
#include "app/solver/LevelMotion.h"

#include <algorithm>
#include <cmath>

#include "app/solver/GameRun.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "game/builder/EnemyCreator.h"
#include "game/play/PlayState.h"
#include "game/targets/Bomb.h"
#include "game/targets/Enemy.h"
#include "game/targets/Fat.h"
#include "game/targets/Mars.h"

namespace app::solver {

engine::Vec2 Body::At(int frame) const {
  if (at.empty()) return engine::Vec2(0.0f);
  // A frame before the start gives the first sample and one past the end the last, so a caller may
  // look ahead of the recording; the body then seems to stand still.
  return at[static_cast<size_t>(std::clamp(frame, 0, static_cast<int>(at.size()) - 1))];
}

float Body::TurnAt(int frame) const {
  if (turn.empty()) return 0.0f;
  return turn[static_cast<size_t>(std::clamp(frame, 0, static_cast<int>(turn.size()) - 1))];
}

float Body::DistanceAt(int frame, engine::Vec2 p) const {
  engine::Vec2 d = p - At(frame);
  float a = TurnAt(frame);
  float c = std::cos(a), s = std::sin(a);
  // Turns the offset back by the body's angle, so the rectangle can be measured along its own
  // axes. With half extents (1, 0.5), a quarter turn and p 2 to the right along x, local is (0,
  // -2) and the distance is 1.5; unturned it would be 1.
  engine::Vec2 local{d.x * c + d.y * s, -d.x * s + d.y * c};
  engine::Vec2 out = glm::max(glm::abs(local) - half, engine::Vec2(0.0f));
  return glm::length(out);
}

int LevelMotion::targets() const {
  return static_cast<int>(std::count_if(
      bodies.begin(), bodies.end(), [](const Body& b) { return b.kind != Body::Kind::Obstacle; }));
}

namespace {

struct Tracked {
  Body body;
  // A handle and not a pointer, because the object may be destroyed while the run goes on.
  engine::Handle<engine::SceneObject> object;
};

// Every object that can meet the arrow: the counted targets (direct children of the enemy
// group, and the moons a Mars holds), bombs and Mars bodies wherever they hang. Hidden ones
// (collider off) meet nothing; what hangs under them still does.
void Collect(engine::SceneObject& o, const engine::SceneObject& enemyGroup,
             std::vector<Tracked>& out) {
  auto* box = o.Find<engine::CollisionBox>();
  auto* enemy = o.Find<game::Enemy>();
  if (enemy && box && box->enabled()) {
    Body b;
    engine::Vec3 scale = o.transform.worldScale();
    float half = 0.5f * std::max(box->size.x * std::abs(scale.x), box->size.z * std::abs(scale.z));
    b.radius = half * std::sqrt(2.0f);
    b.half = {0.5f * box->size.x * std::abs(scale.x), 0.5f * box->size.z * std::abs(scale.z)};
    // Half the rectangle's diagonal, so the circle holds it at any turn: half extents of 0.3 and
    // 0.4 give 0.5.
    b.radius = glm::length(b.half);
    bool counted = o.parent() == &enemyGroup || (o.parent() && o.parent()->name() == "marsCube");
    if (dynamic_cast<game::Bomb*>(enemy) || dynamic_cast<game::Mars*>(enemy)) {
      b.kind = Body::Kind::Obstacle;
    } else if (dynamic_cast<game::Fat*>(enemy)) {
      b.kind = Body::Kind::Fat;
    } else {
      b.kind = Body::Kind::Plain;
    }
    // A plain target hanging elsewhere is not counted; touching it is harmless.
    if (b.kind == Body::Kind::Obstacle || counted)
      out.push_back({std::move(b), engine::Handle<engine::SceneObject>(&o)});
  }
  // Outside the test above, so the children of a skipped object are still visited.
  for (const auto& child : o.children()) Collect(*child, enemyGroup, out);
}

}  // namespace

LevelMotion RecordLevelMotion(int level, std::shared_ptr<const game::LevelCatalogue> catalogue,
                              int frames) {
  GameRun run(std::move(catalogue));
  run.Start(level);
  LevelMotion motion;
  motion.level = level;
  game::EnemyCreator& creator = *run.game().play->enemyCreator;
  std::vector<Tracked> tracked;
  Collect(creator.object(), *creator.group_enemy, tracked);
  // Frame 0 is sampled before anything runs, so each track ends up with `frames` + 1 entries and
  // its index is the frame number.
  for (int f = 0; f <= frames; ++f) {
    if (f > 0) run.Frame();
    for (Tracked& t : tracked) {
      // A body gone (its carrier was destroyed) stays where it was last seen.
      if (!t.object) {
        t.body.at.push_back(t.body.at.empty() ? engine::Vec2(0.0f) : t.body.at.back());
        t.body.turn.push_back(t.body.turn.empty() ? 0.0f : t.body.turn.back());
        continue;
      }
      engine::Vec3 p = t.object->transform.position();
      t.body.at.push_back({p.x, p.z});
      engine::Vec3 x = t.object->transform.rotation() * engine::Vec3(1, 0, 0);
      t.body.turn.push_back(std::atan2(x.z, x.x));
    }
  }
  for (Tracked& t : tracked) motion.bodies.push_back(std::move(t.body));
  return motion;
}

}  // namespace app::solver
