#include "app/solver/Planner.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>

#include "game/play/Arrow.h"
#include "game/scene/GameScene.h"
#include "game/scene/PlayAuthoring.h"

namespace app::solver {

namespace {

using engine::Vec2;

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kDistanceCost = 0.02f;  // the game's default distMultiValue
constexpr float kBudget = 10.0f;
constexpr float kBudgetKept = 0.5f;  // never plan to the last drop
constexpr float kArrowHalfLength = 0.6f;
constexpr float kArrowHalfWidth = 0.2f;
constexpr float kFinalShot = 1.5f;  // the arrow's final-shot step
constexpr int kMaxPoints = 420;
// Drawn points stay inside the visible field, a little off its edges.
constexpr float kMinX = -1.0f, kMaxX = 21.0f, kMinZ = 0.3f, kMaxZ = 39.7f;

Vec2 RestPoint() {
  return {game::kLauncherPosition.x + game::Arrow::kRestPosition.x,
          game::kLauncherPosition.z + game::Arrow::kRestPosition.z};
}

float SegmentDistance(Vec2 a, Vec2 b, Vec2 p) {
  Vec2 ab = b - a;
  float len2 = glm::dot(ab, ab);
  float t = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return glm::distance(a + t * ab, p);
}

bool InField(Vec2 p) { return p.x >= kMinX && p.x <= kMaxX && p.y >= kMinZ && p.y <= kMaxZ; }

bool Outside(Vec2 p) {
  // The arrow is out once its whole box has crossed the boundary's edge.
  Vec2 c{game::kBoundaryCentre.x, game::kBoundaryCentre.z};
  Vec2 h{game::kBoundarySize.x * 0.5f + kArrowHalfLength + 0.2f,
         game::kBoundarySize.z * 0.5f + kArrowHalfLength + 0.2f};
  return std::abs(p.x - c.x) > h.x || std::abs(p.y - c.y) > h.y;
}

class Planner {
 public:
  Planner(const LevelMotion& motion, const PlanParams& params, int start)
      : m_(motion), p_(params), rng_(params.seed), frame_(start) {
    alive_.assign(m_.bodies.size(), true);
    searched_.assign(m_.bodies.size(), false);
    passes_.assign(m_.bodies.size(), 0);
    for (size_t i = 0; i < m_.bodies.size(); ++i) {
      if (m_.bodies[i].kind == Body::Kind::Obstacle) alive_[i] = false;
    }
  }

  std::optional<std::vector<Vec2>> Run() {
    if (!RestIsSafe()) {
      failure_ = "a bomb passes the resting arrow while the stroke is drawn";
      return std::nullopt;
    }
    cur_ = RestPoint();
    heading_ = {0.0f, 1.0f};
    int goal = -1;
    while (AnyAlive()) {
      if (points_.size() >= kMaxPoints) {
        failure_ = fmt::format("out of points, still after a target near ({:.2f}, {:.2f})", cur_.x,
                               cur_.y);
        return std::nullopt;
      }
      if (goal < 0 || !alive_[static_cast<size_t>(goal)]) {
        goal = ChooseGoal();
        framesOnGoal_ = 0;
      }
      if (goal < 0) return std::nullopt;
      const Body& b = m_.bodies[static_cast<size_t>(goal)];
      // A fat target that has been entered is left first, straight on, before it is met again.
      bool leaving = b.kind == Body::Kind::Fat && inside_ == goal;
      if (!leaving && ++framesOnGoal_ > InterceptFrames(b) * 2 + 30 && !searched_[goal]) {
        // Pursuit is stuck behind something: search the ways round, frame by frame.
        searched_[goal] = true;
        if (Search(goal)) continue;
      }
      Vec2 aim = leaving ? cur_ + heading_ * 4.0f : Intercept(b);
      if (!StepToward(aim, leaving ? 0.0f : HitRange(b))) {
        failure_ = fmt::format("boxed in by bombs at ({:.2f}, {:.2f}) in frame {}", cur_.x, cur_.y,
                               frame_);
        return std::nullopt;
      }
    }
    if (!Exit()) {
      failure_ = fmt::format("no clear way out of the field from ({:.2f}, {:.2f}) in frame {}",
                             cur_.x, cur_.y, frame_);
      return std::nullopt;
    }
    return points_;
  }

 private:
  bool AnyAlive() const { return std::find(alive_.begin(), alive_.end(), true) != alive_.end(); }

  float HitRange(const Body& b) const {
    return kArrowHalfWidth + 0.8f * b.radius / std::sqrt(2.0f);
  }

  // The soonest frame the arrow could be at the body; its place then.
  int InterceptFrames(const Body& b) const {
    for (int k = 1; k < 600; ++k) {
      if (glm::distance(b.At(frame_ + k), cur_) <= p_.step * static_cast<float>(k)) return k;
    }
    return 600;
  }
  Vec2 Intercept(const Body& b) const { return b.At(frame_ + InterceptFrames(b)); }

  int ChooseGoal() {
    std::vector<std::pair<int, int>> order;
    for (size_t i = 0; i < m_.bodies.size(); ++i) {
      if (alive_[i]) order.push_back({InterceptFrames(m_.bodies[i]), static_cast<int>(i)});
    }
    if (order.empty()) return -1;
    std::sort(order.begin(), order.end());
    if (order.size() > 1 && std::uniform_real_distribution<float>(0, 1)(rng_) < p_.secondChoice) {
      return order[1].second;
    }
    return order[0].second;
  }

  bool RestIsSafe() const {
    for (const Body& b : m_.bodies) {
      if (b.kind != Body::Kind::Obstacle) continue;
      for (int f = 0; f <= frame_ + 1; ++f) {
        if (b.DistanceAt(f, RestPoint()) < kArrowHalfLength + p_.margin) return false;
      }
    }
    return true;
  }

  // Clear of every obstacle while the arrow jumps from a to b in frame f.
  bool Clear(Vec2 a, Vec2 b, int f) const {
    // Samples along the jump, close enough that none of the arrow's length slips between.
    int samples = 1 + static_cast<int>(glm::distance(a, b) / 0.2f);
    for (const Body& o : m_.bodies) {
      if (o.kind != Body::Kind::Obstacle) continue;
      float room = o.radius + kArrowHalfLength + p_.margin;
      for (int df = -1; df <= 1; ++df) {
        // Far enough from the whole rectangle: no need to look closer.
        if (SegmentDistance(a, b, o.At(f + df)) >= room) continue;
        for (int i = 0; i <= samples; ++i) {
          Vec2 p = glm::mix(a, b, static_cast<float>(i) / static_cast<float>(samples));
          if (o.DistanceAt(f + df, p) < kArrowHalfLength + p_.margin) return false;
        }
      }
    }
    return true;
  }

  // One drawn point toward `aim`, turning aside as little as it must.
  bool StepToward(Vec2 aim, float hitRange) {
    Vec2 want = aim - cur_;
    float dist = glm::length(want);
    float base = dist > 1e-4f ? std::atan2(want.y, want.x) : std::atan2(heading_.y, heading_.x);
    float len = dist >= 0.3f && dist < p_.step ? dist : p_.step;
    for (int k = 0; k < 48; ++k) {
      int side = (k + 1) / 2 * (k % 2 ? 1 : -1);
      float angle = base + static_cast<float>(side) * (3.14159265f / 24.0f);
      Vec2 dir{std::cos(angle), std::sin(angle)};
      Vec2 next = cur_ + dir * (side == 0 ? len : p_.step);
      if (!InField(next) || !Clear(cur_, next, frame_ + 1)) continue;
      Advance(next);
      (void)hitRange;
      return true;
    }
    return false;
  }

  // Every place the arrow can be in each coming frame (one per cell of half a unit), until
  // one of them meets the goal; then the way there is taken.
  bool Search(int goal) {
    struct Node {
      Vec2 at;
      int parent;
    };
    const Body& b = m_.bodies[static_cast<size_t>(goal)];
    std::vector<Node> nodes{{cur_, -1}};
    std::vector<int> frontier{0};
    constexpr int kHeadings = 16;
    constexpr float kCell = 0.5f;
    for (int depth = 1; depth <= 300 && !frontier.empty(); ++depth) {
      int f = frame_ + depth;
      std::vector<int> next;
      std::vector<bool> taken(static_cast<size_t>(60 * 100), false);
      for (int from : frontier) {
        Vec2 at = nodes[static_cast<size_t>(from)].at;
        for (int h = 0; h < kHeadings; ++h) {
          float angle = static_cast<float>(h) * (2.0f * 3.14159265f / kHeadings);
          Vec2 to = at + Vec2(std::cos(angle), std::sin(angle)) * p_.step;
          if (!InField(to)) continue;
          int cx = static_cast<int>((to.x + 2.0f) / kCell), cz = static_cast<int>(to.y / kCell);
          size_t cell = static_cast<size_t>(cx * 100 + cz);
          if (cell >= taken.size() || taken[cell] || !Clear(at, to, f)) continue;
          taken[cell] = true;
          nodes.push_back({to, from});
          if (SegmentDistance(at, to, b.At(f)) < HitRange(b)) {
            std::vector<Vec2> way;
            for (int i = static_cast<int>(nodes.size()) - 1;
                 nodes[static_cast<size_t>(i)].parent >= 0;
                 i = nodes[static_cast<size_t>(i)].parent) {
              way.push_back(nodes[static_cast<size_t>(i)].at);
            }
            for (auto it = way.rbegin(); it != way.rend(); ++it) Advance(*it);
            return true;
          }
          next.push_back(static_cast<int>(nodes.size()) - 1);
        }
      }
      frontier = std::move(next);
    }
    return false;
  }

  // Takes the point and notes what the arrow meets on the way to it.
  void Advance(Vec2 next) {
    ++frame_;
    for (size_t i = 0; i < m_.bodies.size(); ++i) {
      if (!alive_[i]) continue;
      const Body& b = m_.bodies[i];
      float d = SegmentDistance(cur_, next, b.At(frame_));
      if (b.kind == Body::Kind::Plain) {
        if (d < HitRange(b)) alive_[i] = false;
      } else if (b.kind == Body::Kind::Fat) {
        bool in = d < HitRange(b);
        if (inside_ == static_cast<int>(i)) {
          // Out once the whole arrow is past the body.
          if (glm::distance(next, b.At(frame_)) > b.radius + kArrowHalfLength + 0.6f) {
            inside_ = -1;
            passes_[i] = 1;
          }
        } else if (in) {
          if (passes_[i] >= 1) {
            alive_[i] = false;
          } else {
            inside_ = static_cast<int>(i);
          }
        }
      }
    }
    if (glm::distance(next, cur_) > 1e-4f) heading_ = glm::normalize(next - cur_);
    cur_ = next;
    points_.push_back(next);
  }

  // Leaves the field along a line clear of obstacles, drawn to near the edge and then shot.
  bool Exit() {
    float base = std::atan2(heading_.y, heading_.x);
    for (int k = 0; k < 72; ++k) {
      int side = (k + 1) / 2 * (k % 2 ? 1 : -1);
      float angle = base + static_cast<float>(side) * (3.14159265f / 36.0f);
      Vec2 dir{std::cos(angle), std::sin(angle)};
      std::vector<Vec2> drawn;
      Vec2 at = cur_;
      int f = frame_;
      bool ok = true;
      // At least two points, so the last segment points the way out.
      while (drawn.size() < 2 || InField(at + dir * p_.step)) {
        Vec2 next = at + dir * (drawn.size() < 2 ? 0.3f : p_.step);
        if (!InField(next) || !Clear(at, next, f + 1)) {
          ok = false;
          break;
        }
        drawn.push_back(next);
        at = next;
        ++f;
        if (drawn.size() > 80) break;
      }
      for (int shots = 0; ok && !Outside(at) && shots < 60; ++shots) {
        Vec2 next = at + dir * kFinalShot;
        if (!Clear(at, next, f + 1)) ok = false;
        at = next;
        ++f;
      }
      if (!ok || !Outside(at)) continue;
      for (Vec2 p : drawn) Advance(p);
      return true;
    }
    return false;
  }

  const LevelMotion& m_;
  PlanParams p_;
  std::mt19937 rng_;
  int frame_;
  Vec2 cur_{0.0f};
  Vec2 heading_{0.0f, 1.0f};
  std::vector<bool> alive_;
  std::vector<bool> searched_;
  int framesOnGoal_ = 0;
  std::vector<int> passes_;
  int inside_ = -1;
  std::vector<Vec2> points_;

 public:
  std::string failure_;
};

}  // namespace

std::string PlanParams::Describe() const {
  return fmt::format("wait {} frames, step {:.2f}, second choice {:.2f}, margin {:.2f}, seed {}",
                     waitFrames, step, secondChoice, margin, seed);
}

Vec2 SnapToReplay(Vec2 p) {
  return {std::strtof(fmt::format("{:.3f}", p.x).c_str(), nullptr),
          std::strtof(fmt::format("{:.3f}", p.y).c_str(), nullptr)};
}

float BudgetCost(const Attempt& a) {
  float cost = static_cast<float>(a.points.size() + 2) * kFrame;
  Vec2 last{game::kLauncherPosition.x, game::kLauncherPosition.z};
  for (Vec2 p : a.points) {
    cost += glm::distance(p, last) * kDistanceCost;
    last = p;
  }
  return cost;
}

std::optional<Attempt> Plan(const LevelMotion& motion, const PlanParams& params, std::string* why) {
  // The arrow is at its first point in the frame after the release: press, the moves, the
  // release. The number of moves is known only once planned, so plan again until it fits.
  int moves = 20;
  for (int tries = 0; tries < 8; ++tries) {
    int start = params.waitFrames + moves + 2;
    Planner planner(motion, params, start);
    std::optional<std::vector<Vec2>> points = planner.Run();
    if (!points) {
      if (why) *why = planner.failure_;
      return std::nullopt;
    }
    int n = static_cast<int>(points->size());
    int wait = start - n - 2;
    // Any wait fits: it is whatever makes the flight begin at the planned frame.
    if (wait >= 0) {
      Attempt a;
      a.level = motion.level;
      a.waitFrames = wait;
      for (Vec2 p : *points) a.points.push_back(SnapToReplay(p));
      if (BudgetCost(a) > kBudget - kBudgetKept) {
        if (why) *why = fmt::format("the stroke would cost {:.2f} of the budget", BudgetCost(a));
        return std::nullopt;
      }
      return a;
    }
    moves = std::max(moves + 1, n);
  }
  if (why) *why = "the flight's start frame never settled";
  return std::nullopt;
}

}  // namespace app::solver
