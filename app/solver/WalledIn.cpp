#include "app/solver/WalledIn.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/editor/LevelDraft.h"
#include "game/play/Arrow.h"
#include "game/scene/PlayAuthoring.h"

namespace app::solver {

namespace {

using engine::Vec2;

// Cells of the field a tenth of a unit across; the arrow's body is 0.4 wide, so a cell is
// open when its centre is farther than that half width from every still obstacle.
constexpr float kWallCell = 0.1f;
constexpr float kWallArrowHalfWidth = 0.2f;
constexpr float kWallMinX = -1.0f, kWallMaxX = 21.0f, kWallMinZ = 0.3f, kWallMaxZ = 39.7f;
// Moments looked at: every fifth recorded frame.
constexpr int kWallFrameStep = 5;

// The level's number of the counted target standing nearest `p` at the start.
int WalledTargetNumber(const game::LevelDescription& level, Vec2 p) {
  int best = 0;
  float bestDistance = 1e9f;
  for (const game::TargetPlacement& t : level.targets) {
    if (t.group != game::TargetGroup::Enemy) continue;
    float x = 0, z = 0;
    game::GridPointPosition(t.point, x, z);
    float d = glm::distance(Vec2(x, z), p);
    if (d < bestDistance) {
      bestDistance = d;
      best = t.number;
    }
  }
  return best;
}

}  // namespace

int WalledInTarget(const LevelMotion& motion, const game::LevelDescription& level) {
  std::vector<const Body*> walls, targets;
  for (const Body& b : motion.bodies) {
    (b.kind == Body::Kind::Obstacle ? walls : targets).push_back(&b);
  }
  if (walls.empty() || targets.empty()) return 0;
  int frames = 1;
  for (const Body& b : motion.bodies) frames = std::max(frames, static_cast<int>(b.at.size()));

  const int columns = static_cast<int>((kWallMaxX - kWallMinX) / kWallCell) + 1;
  const int rows = static_cast<int>((kWallMaxZ - kWallMinZ) / kWallCell) + 1;
  auto centre = [&](int c, int r) {
    return Vec2(kWallMinX + static_cast<float>(c) * kWallCell,
                kWallMinZ + static_cast<float>(r) * kWallCell);
  };
  struct Box {
    int cLo, cHi, rLo, rHi;
  };
  auto around = [&](Vec2 at, float reach) {
    return Box{std::max(0, static_cast<int>((at.x - reach - kWallMinX) / kWallCell)),
               std::min(columns - 1, static_cast<int>((at.x + reach - kWallMinX) / kWallCell) + 1),
               std::max(0, static_cast<int>((at.y - reach - kWallMinZ) / kWallCell)),
               std::min(rows - 1, static_cast<int>((at.y + reach - kWallMinZ) / kWallCell) + 1)};
  };
  const Vec2 rest{game::kLauncherPosition.x + game::Arrow::kRestPosition.x,
                  game::kLauncherPosition.z + game::Arrow::kRestPosition.z};
  const int start = static_cast<int>(std::lround((rest.y - kWallMinZ) / kWallCell)) * columns +
                    static_cast<int>(std::lround((rest.x - kWallMinX) / kWallCell));

  std::vector<char> blocked(static_cast<size_t>(columns * rows));
  std::vector<char> reached(blocked.size());
  std::vector<int> todo;
  // Whether target t can be touched at frame f, the walls standing as they are then: the open
  // cells flooded from where the arrow rests, looked at around the target.
  auto reachable = [&](const Body& t, int f) {
    std::fill(blocked.begin(), blocked.end(), 0);
    for (const Body* w : walls) {
      Box b = around(w->At(f), w->radius + kWallArrowHalfWidth + kWallCell);
      for (int r = b.rLo; r <= b.rHi; ++r) {
        for (int c = b.cLo; c <= b.cHi; ++c) {
          if (w->DistanceAt(f, centre(c, r)) <= kWallArrowHalfWidth) {
            blocked[static_cast<size_t>(r * columns + c)] = 1;
          }
        }
      }
    }
    if (start < 0 || start >= columns * rows || blocked[static_cast<size_t>(start)]) return true;
    std::fill(reached.begin(), reached.end(), 0);
    reached[static_cast<size_t>(start)] = 1;
    todo.assign(1, start);
    while (!todo.empty()) {
      int at = todo.back();
      todo.pop_back();
      int c = at % columns, r = at / columns;
      const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
      for (const auto& s : steps) {
        int nc = c + s[0], nr = r + s[1];
        if (nc < 0 || nc >= columns || nr < 0 || nr >= rows) continue;
        size_t k = static_cast<size_t>(nr * columns + nc);
        if (reached[k] || blocked[k]) continue;
        reached[k] = 1;
        todo.push_back(nr * columns + nc);
      }
    }
    Box b = around(t.At(f), t.radius + kWallArrowHalfWidth + kWallCell);
    for (int r = b.rLo; r <= b.rHi; ++r) {
      for (int c = b.cLo; c <= b.cHi; ++c) {
        if (reached[static_cast<size_t>(r * columns + c)] &&
            t.DistanceAt(f, centre(c, r)) <= kWallArrowHalfWidth + kWallCell) {
          return true;
        }
      }
    }
    return false;
  };
  // Walled in: closed at every moment looked at (turning and moving walls included), so no
  // wait opens a way.
  for (const Body* t : targets) {
    bool closed = true;
    for (int f = 0; f < frames && closed; f += kWallFrameStep) closed = !reachable(*t, f);
    if (closed) return WalledTargetNumber(level, t->At(0));
  }
  return 0;
}

}  // namespace app::solver
