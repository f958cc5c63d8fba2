/*
 * Keeps the level under edit and its history. Each change checks its arguments, alters a copy of
 * the level and passes it to Commit, which alone judges it, records the old state and swaps the
 * new one in, so a refusal leaves level, choice and history untouched. Undo and Redo move whole
 * level-and-choice pairs between two stacks. The two free functions convert between world
 * positions and grid point numbers, column by column.
 */
#include "game/editor/LevelDraft.h"

#include <fmt/format.h>

#include <cmath>

#include "game/levels/LevelCatalogueFormat.h"
#include "game/levels/LevelCatalogueLoader.h"

namespace game {

namespace {

// The grid as DivideGrid lays it out: columns x 1..19, rows z 5..39, point = column * 35 + row.
constexpr int kRows = 35, kColumns = 19;
constexpr float kFirstX = 1, kFirstZ = 5;
constexpr int kMaxTargets = 100;

bool OnGrid(int p) { return p >= 0 && p < kCatalogueGridPoints; }

}  // namespace

int GridPointNear(float x, float z) {
  // Each point owns the half unit around it: (3.4, 7.6) rounds to column 2 and row 3, which is
  // point 73, at world (3, 8).
  long column = std::lround(x - kFirstX), row = std::lround(z - kFirstZ);
  if (column < 0 || column >= kColumns || row < 0 || row >= kRows) return -1;
  return static_cast<int>(column * kRows + row);
}

void GridPointPosition(int point, float& x, float& z) {
  x = kFirstX + static_cast<float>(point / kRows);
  z = kFirstZ + static_cast<float>(point % kRows);
}

int LevelDraft::TargetAt(int point) const {
  // Searches from the back, so where several targets share a point the one placed last is found.
  for (int i = count() - 1; i >= 0; --i) {
    if (target(i).point == point) return i;
  }
  return -1;
}

// Numbers follow the order of the list, so after a removal the later targets move down by one. The
// index is set to 0 because a draft has no place in a catalogue.
std::string LevelDraft::Commit(LevelDescription next, int chosenAfter) {
  for (size_t i = 0; i < next.targets.size(); ++i) next.targets[i].number = static_cast<int>(i) + 1;
  next.index = 0;
  // The loader is the judge: the draft must read back as the level it is.
  std::string text = FormatLevelLines(next);
  // An empty level skips the loader, which lets the last target be removed; Check still reports
  // such a level as unfinished.
  if (!next.targets.empty()) {
    LevelLoad load = ParseSingleLevel(text, "draft");
    if (!load.ok()) return load.error;
  }
  // Nothing is changed before this point. The old level is moved out here, so the new one has to
  // be put in place below before anything reads level_ again.
  undo_.push_back({std::move(level_), chosen_});
  if (undo_.size() > kUndoDepth) undo_.erase(undo_.begin());
  // A new change starts another branch, and the undone steps no longer follow from it.
  redo_.clear();
  level_ = std::move(next);
  // Choose compares with count(), so it has to run once the new level is in place.
  Choose(chosenAfter);
  return {};
}

std::string LevelDraft::Place(int point, TargetKind kind) {
  if (!OnGrid(point)) return fmt::format("point {} is off the grid", point);
  if (count() >= kMaxTargets) return fmt::format("a level holds at most {} targets", kMaxTargets);
  LevelDescription next = level_;
  TargetPlacement& t = next.targets.emplace_back();
  t.kind = kind;
  t.point = point;
  t.group = DefaultGroup(kind);
  // level_ still lacks the new target here, so count() is exactly the new one's index.
  return Commit(std::move(next), count());
}

std::string LevelDraft::SetKind(int i, TargetKind kind) {
  if (i < 0 || i >= count()) return fmt::format("there is no target #{}", i + 1);
  LevelDescription next = level_;
  TargetPlacement& t = next.targets[static_cast<size_t>(i)];
  t.kind = kind;
  t.group = DefaultGroup(kind);
  return Commit(std::move(next), i);
}

std::string LevelDraft::SetMotion(int i, MotionType type, std::vector<int> points, float seconds) {
  if (i < 0 || i >= count()) return fmt::format("there is no target #{}", i + 1);
  for (int p : points) {
    if (!OnGrid(p)) return fmt::format("point {} is off the grid", p);
  }
  if (type == MotionType::Swing && points.size() != 1) return "a swing goes to one far point";
  if ((type == MotionType::Path || type == MotionType::Sequence) && points.empty()) {
    return "a path or a sequence needs at least one point";
  }
  LevelDescription next = level_;
  TargetMotion& m = next.targets[static_cast<size_t>(i)].motion;
  // Starts from a blank motion so that no points or duration of the former type survive; a
  // sequence therefore keeps the default duration.
  m = TargetMotion{};
  m.type = type;
  if (type != MotionType::None) m.points = std::move(points);
  if (type == MotionType::Swing || type == MotionType::Path) m.duration = seconds;
  if (type == MotionType::None) next.targets[static_cast<size_t>(i)].startDelay = 0;
  return Commit(std::move(next), i);
}

std::string LevelDraft::SetTurning(int i, bool turning) {
  if (i < 0 || i >= count()) return fmt::format("there is no target #{}", i + 1);
  LevelDescription next = level_;
  next.targets[static_cast<size_t>(i)].turning = turning;
  return Commit(std::move(next), i);
}

std::string LevelDraft::Move(int i, int point) {
  if (i < 0 || i >= count()) return fmt::format("there is no target #{}", i + 1);
  if (!OnGrid(point)) return fmt::format("point {} is off the grid", point);
  LevelDescription next = level_;
  next.targets[static_cast<size_t>(i)].point = point;
  return Commit(std::move(next), i);
}

std::string LevelDraft::Remove(int i) {
  if (i < 0 || i >= count()) return fmt::format("there is no target #{}", i + 1);
  LevelDescription next = level_;
  next.targets.erase(next.targets.begin() + i);
  return Commit(std::move(next), -1);
}

bool LevelDraft::Undo() {
  if (undo_.empty()) return false;
  redo_.push_back({std::move(level_), chosen_});
  level_ = std::move(undo_.back().level);
  // The choice is restored after its level, because Choose turns an index beyond the current
  // targets into -1.
  Choose(undo_.back().chosen);
  undo_.pop_back();
  return true;
}

bool LevelDraft::Redo() {
  if (redo_.empty()) return false;
  undo_.push_back({std::move(level_), chosen_});
  level_ = std::move(redo_.back().level);
  Choose(redo_.back().chosen);
  redo_.pop_back();
  return true;
}

std::string LevelDraft::Check() const {
  if (level_.targets.empty()) return "the level has no target yet";
  bool counted = false;
  // Bombs alone do not make a level: at least one target must be in the Enemy group.
  for (const TargetPlacement& t : level_.targets) counted |= t.group == TargetGroup::Enemy;
  if (!counted) return "the level needs a target to destroy (plain, fat or Mars)";
  LevelLoad load = ParseSingleLevel(FormatLevelLines(level_), "draft");
  return load.ok() ? "" : load.error;
}

}  // namespace game
