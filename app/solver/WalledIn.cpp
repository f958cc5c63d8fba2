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
// open when its centre is farther than that half width from every obstacle.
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
  auto centre = [&](int cell) {
    return Vec2(kWallMinX + static_cast<float>(cell % columns) * kWallCell,
                kWallMinZ + static_cast<float>(cell / columns) * kWallCell);
  };
  auto cellAt = [&](Vec2 p) {
    int c =
        std::clamp(static_cast<int>(std::lround((p.x - kWallMinX) / kWallCell)), 0, columns - 1);
    int r = std::clamp(static_cast<int>(std::lround((p.y - kWallMinZ) / kWallCell)), 0, rows - 1);
    return r * columns + c;
  };
  const int rest = cellAt({game::kLauncherPosition.x + game::Arrow::kRestPosition.x,
                           game::kLauncherPosition.z + game::Arrow::kRestPosition.z});

  // Cells are stamped with the moment they were last looked at, so nothing is cleared between
  // moments: `seen` for the flood, `judged` and `open` for a cell's walls.
  const size_t cells = static_cast<size_t>(columns * rows);
  std::vector<int> seen(cells, -1), judged(cells, -1);
  std::vector<char> open(cells, 0);
  std::vector<int> todo;
  // Whether the arrow could touch target t at moment f, the walls standing as they are then:
  // the open cells flooded from around the target, out to where the arrow rests.
  int floods = 0;
  auto reachable = [&](const Body& t, int f) {
    const int stamp = floods++;
    auto isOpen = [&](int cell) {
      if (judged[static_cast<size_t>(cell)] != f) {
        judged[static_cast<size_t>(cell)] = f;
        Vec2 p = centre(cell);
        bool free = true;
        for (const Body* w : walls) {
          if (glm::distance(w->At(f), p) > w->radius + kWallArrowHalfWidth) continue;
          if (w->DistanceAt(f, p) <= kWallArrowHalfWidth) {
            free = false;
            break;
          }
        }
        open[static_cast<size_t>(cell)] = free;
      }
      return open[static_cast<size_t>(cell)] != 0;
    };
    if (!isOpen(rest)) return true;  // a wall over the resting arrow: the planner's to judge
    todo.clear();
    Vec2 at = t.At(f);
    float reach = t.radius + kWallArrowHalfWidth + kWallCell;
    int lo = cellAt(at - Vec2(reach)), hi = cellAt(at + Vec2(reach));
    for (int r = lo / columns; r <= hi / columns; ++r) {
      for (int c = lo % columns; c <= hi % columns; ++c) {
        int cell = r * columns + c;
        if (t.DistanceAt(f, centre(cell)) > kWallArrowHalfWidth + kWallCell || !isOpen(cell)) {
          continue;
        }
        seen[static_cast<size_t>(cell)] = stamp;
        todo.push_back(cell);
      }
    }
    while (!todo.empty()) {
      int cell = todo.back();
      todo.pop_back();
      if (cell == rest) return true;
      int c = cell % columns, r = cell / columns;
      const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
      for (const auto& s : steps) {
        int nc = c + s[0], nr = r + s[1];
        if (nc < 0 || nc >= columns || nr < 0 || nr >= rows) continue;
        int next = nr * columns + nc;
        if (seen[static_cast<size_t>(next)] == stamp || !isOpen(next)) continue;
        seen[static_cast<size_t>(next)] = stamp;
        todo.push_back(next);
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
