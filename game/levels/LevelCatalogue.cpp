/*
 * Finds levels by number and maps each target kind to its default group and its letter in the
 * catalogue.
 */
#include "game/levels/LevelCatalogue.h"

namespace game {

const LevelDescription* LevelCatalogue::Find(int level) const {
  // Comparing as int turns away -1, which the cast below would make a huge index.
  if (level < 0 || level >= static_cast<int>(levels.size())) return nullptr;
  return &levels[static_cast<size_t>(level)];
}

TargetGroup DefaultGroup(TargetKind kind) {
  return kind == TargetKind::Bomb ? TargetGroup::Bomb : TargetGroup::Enemy;
}

char KindLetter(TargetKind kind) {
  switch (kind) {
    case TargetKind::Plain:
      return 'E';
    case TargetKind::Bomb:
      return 'B';
    case TargetKind::Fat:
      return 'F';
    case TargetKind::Mars:
      return 'M';
  }
  return '?';
}

}  // namespace game
