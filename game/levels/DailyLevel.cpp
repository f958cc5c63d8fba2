/*
 * Draws a level from a seeded random generator, so the date and the attempt number alone decide
 * the result. MakeDailyCandidate builds a fresh Maker, whose Make places a Mars first if there is
 * one, then plain and fat targets, then bombs, and numbers them at the end. Each placed body goes
 * into used_, which FreeCell reads to keep the next one at a distance. The order of the random
 * draws is part of the result: one draw added, removed or moved changes what is drawn after it.
 */
#include "game/levels/DailyLevel.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Random.h"

namespace game {

namespace {

// The grid's columns and rows (point = column * 35 + row, as DivideGrid lays them out), kept
// clear of the field's edges and of the launcher's end.
constexpr int kRows = 35;
constexpr int kMinColumn = 2, kMaxColumn = 16;  // x 3 to 17
constexpr int kMinRow = 5, kMaxRow = 31;        // z 10 to 36
constexpr int kTries = 200;                     // places tried for one target

struct Cell {
  int column, row;
  int point() const { return column * kRows + row; }
  float DistanceTo(Cell o) const {
    return std::hypot(static_cast<float>(column - o.column), static_cast<float>(row - o.row));
  }
};

class Maker {
 public:
  // Unsigned arithmetic wraps instead of overflowing, so the seed is defined for any date and
  // attempt. Changing a factor here changes the daily levels.
  Maker(const CalendarDate& date, int attempt)
      : random_(static_cast<uint64_t>(DaysSinceEpoch(date)) * 1000003u +
                static_cast<uint64_t>(attempt) * 7919u + 17u),
        difficulty_(DailyDifficulty(date)) {}

  LevelDescription Make() {
    int plain = 1 + difficulty_ / 2;  // 1 on Monday, 4 on Saturday and Sunday
    // Each comparison counts as 0 or 1: difficulty 5 gives 1 + 1 + 0 = 2 bombs.
    int bombs = (difficulty_ >= 3) + (difficulty_ >= 5) + (difficulty_ >= 7);
    bool mars = difficulty_ >= 5 && Chance(50);
    if (mars) Obstacle(TargetKind::Mars, 4.0f);
    for (int i = 0; i < plain; ++i) Target();
    for (int i = 0; i < bombs; ++i) Obstacle(TargetKind::Bomb, 3.0f);
    // BuildLevel uses number - 1 as an index, so the numbers must follow the final order.
    for (size_t i = 0; i < level_.targets.size(); ++i) {
      level_.targets[i].number = static_cast<int>(i) + 1;
    }
    return level_;
  }

 private:
  bool Chance(int percent) { return random_.Range(0, 100) < percent; }

  Cell RandomCell() {
    // Braces fix the order of evaluation: the column is drawn before the row.
    return {random_.Range(kMinColumn, kMaxColumn + 1), random_.Range(kMinRow, kMaxRow + 1)};
  }

  // A free cell at least `room` from everything placed so far (or the best of the tries).
  Cell FreeCell(float room) {
    Cell best = RandomCell();
    float bestRoom = -1;
    for (int i = 0; i < kTries; ++i) {
      Cell c = i == 0 ? best : RandomCell();
      // With nothing placed yet this stays at 1e9, and the first cell is taken at once.
      float nearest = 1e9f;
      for (Cell u : used_) nearest = std::min(nearest, c.DistanceTo(u));
      if (nearest >= room) return c;
      if (nearest > bestRoom) best = c, bestRoom = nearest;
    }
    return best;
  }

  // Durations shorten through the week: 3 to 4 s on Monday, 1.5 to 2.5 s on Sunday.
  float Duration() {
    static constexpr float kSeconds[] = {4.0f, 3.5f, 3.0f, 2.5f, 2.0f, 1.5f};
    // Difficulty 4 gives indices 1 to 3, so 3.5, 3 or 2.5 s; difficulty 1 has index 0 alone, 4 s.
    int fastest = std::min(5, difficulty_ - 1);
    int slowest = std::max(0, fastest - 2);
    return kSeconds[random_.Range(slowest, fastest + 1)];
  }

  void Target() {
    TargetPlacement t;
    t.kind = difficulty_ >= 2 && Chance(25) ? TargetKind::Fat : TargetKind::Plain;
    Cell at = FreeCell(3.0f);
    t.point = at.point();
    t.group = DefaultGroup(t.kind);
    t.turning = !Chance(30);
    used_.push_back(at);
    // 15 percent at difficulty 1 and 90 from difficulty 6 on, as 15 * 7 = 105 is capped.
    if (Chance(std::min(90, 15 * difficulty_))) Move(t, at);
    level_.targets.push_back(t);
  }

  void Move(TargetPlacement& t, Cell from) {
    // Difficulties 1 and 2 only swing, 3 adds paths, 4 and up add sequences.
    int kinds = difficulty_ >= 4 ? 3 : difficulty_ >= 3 ? 2 : 1;
    int kind = random_.Range(0, kinds);
    TargetMotion& m = t.motion;
    if (kind == 0) {
      m.type = MotionType::Swing;
      m.points = {Near(from, 3, 7).point()};
      m.duration = Duration();
    } else if (kind == 1) {
      m.type = MotionType::Path;
      Cell a = Near(from, 3, 6), b = Near(a, 3, 6);
      m.points = {a.point(), b.point()};
      m.duration = Duration() * 1.5f;
      if (Chance(30)) m.shape = engine::PathType::Linear;
    } else {
      m.type = MotionType::Sequence;
      Cell a = Near(from, 2, 5), b = Near(a, 2, 5);
      // Ending on the starting cell lets the sequence restart without a jump.
      m.points = {a.point(), b.point(), from.point()};
    }
    if (m.type != MotionType::Sequence && Chance(20)) m.ease = MotionEase::CubicInOut;
    if (Chance(25)) t.startDelay = 0.5f * static_cast<float>(random_.Range(1, 3));
  }

  // A cell between `min` and `max` away from `from`, inside the field.
  Cell Near(Cell from, int min, int max) {
    // Draws from the square around `from` and keeps the first cell that lies in the ring and the
    // field. If no try fits, the result is `from` itself.
    for (int i = 0; i < kTries; ++i) {
      Cell c{from.column + random_.Range(-max, max + 1), from.row + random_.Range(-max, max + 1)};
      float d = c.DistanceTo(from);
      if (c.column >= kMinColumn && c.column <= kMaxColumn && c.row >= kMinRow &&
          c.row <= kMaxRow && d >= static_cast<float>(min) && d <= static_cast<float>(max)) {
        return c;
      }
    }
    return from;
  }

  void Obstacle(TargetKind kind, float room) {
    TargetPlacement t;
    t.kind = kind;
    Cell at = FreeCell(room);
    t.point = at.point();
    t.group = DefaultGroup(kind);
    used_.push_back(at);
    if (kind == TargetKind::Bomb && difficulty_ >= 6 && Chance(50)) {
      t.motion.type = MotionType::Swing;
      t.motion.points = {Near(at, 3, 5).point()};
      t.motion.duration = Duration() + 1.0f;
    }
    level_.targets.push_back(t);
  }

  engine::Random random_;
  int difficulty_;
  LevelDescription level_;
  std::vector<Cell> used_;
};

}  // namespace

int DailyDifficulty(const CalendarDate& date) { return Weekday(date) + 1; }

LevelDescription MakeDailyCandidate(const CalendarDate& date, int attempt) {
  return Maker(date, attempt).Make();
}

}  // namespace game
