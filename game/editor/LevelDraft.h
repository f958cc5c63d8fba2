#pragma once
// The level being made in the editor: targets placed on the 665-point grid, each with its kind
// (plain, bomb, fat, Mars with its moons), its motion (a swing to a second point, a path
// through points, a sequence of stops, or none) and duration, turning or still; moved and
// removed; every change undoable and redoable together with the target chosen when it was made,
// so an undone deletion comes back chosen. What it holds is checked by the catalogue's own
// loader, so a draft is only ever a level the game can build.
#include <string>
#include <vector>

#include "game/levels/LevelCatalogue.h"

namespace game {

class LevelDraft {
 public:
  static constexpr size_t kUndoDepth = 200;

  LevelDraft() = default;
  explicit LevelDraft(LevelDescription level) : level_(std::move(level)) {}

  const LevelDescription& level() const { return level_; }
  int count() const { return static_cast<int>(level_.targets.size()); }
  const TargetPlacement& target(int i) const { return level_.targets[static_cast<size_t>(i)]; }
  // The target standing at grid point `point` (its own start, not where it moves), or -1.
  int TargetAt(int point) const;
  // The target the tools act on, or -1. Each change chooses the target it made or changed (none
  // after a removal); undo and redo bring back the choice that went with the level they restore.
  int chosen() const { return chosen_; }
  void Choose(int i) { chosen_ = i >= 0 && i < count() ? i : -1; }

  // Each change returns an error text (a point off the grid, no such target, a level too
  // full, a motion the loader refuses) and then changes nothing; "" when it was made.
  std::string Place(int point, TargetKind kind);  // the new target is the last one
  std::string SetKind(int i, TargetKind kind);
  // Swing: one far point; path: one or more waypoints; sequence: one or more stops; none: [].
  std::string SetMotion(int i, MotionType type, std::vector<int> points, float seconds);
  std::string SetTurning(int i, bool turning);
  std::string Move(int i, int point);
  std::string Remove(int i);

  bool CanUndo() const { return !undo_.empty(); }
  bool CanRedo() const { return !redo_.empty(); }
  bool Undo();
  bool Redo();

  // "" when the level is whole (at least one target), else what is missing or wrong.
  std::string Check() const;

 private:
  struct Step {
    LevelDescription level;
    int chosen = -1;
  };
  std::string Commit(LevelDescription next, int chosenAfter);

  LevelDescription level_;
  int chosen_ = -1;
  std::vector<Step> undo_, redo_;
};

// The grid point nearest to world (x, z) on the play field, or -1 off it.
int GridPointNear(float x, float z);
// World (x, z) of a grid point.
void GridPointPosition(int point, float& x, float& z);

}  // namespace game
