#pragma once
// The editor's own words that are more than a status line of one action: the kinds' names and
// captions, the proof's words and how hard a proven level was. English, marked for translation
// (game/lang/Tr.h) and kept together; the screen shows them in the player's language.
#include <string>

#include "game/lang/Tr.h"
#include "game/levels/LevelCatalogue.h"

namespace game::texts {

inline constexpr const char* kProving = Tr("the solver is looking for a clearing stroke...");
// TRANSLATORS: the status while the solver works; {0} counts the seconds.
inline constexpr const char* kProvingFor =
    Tr("the solver is looking for a clearing stroke... {0} s");
inline constexpr const char* kProofCancelled = Tr("proof cancelled; the level is not published");
inline constexpr const char* kNothingToCancel = Tr("the solver is not at work");
// TRANSLATORS: a caption on the field by a sequence's start: each step's time, then the rest.
inline constexpr const char* kSequenceTiming = Tr("0.5s a step, 1s rest");

// A target's kind as the status names it ("bomb target #2 placed").
inline const char* KindName(TargetKind kind) {
  switch (kind) {
    case TargetKind::Plain:
      return Tr("plain");
    case TargetKind::Bomb:
      return Tr("bomb");
    case TargetKind::Fat:
      return Tr("fat");
    case TargetKind::Mars:
      return Tr("Mars");
  }
  return "";
}

// The kind of many targets ("new targets are bombs").
inline const char* KindPlural(TargetKind kind) {
  switch (kind) {
    case TargetKind::Plain:
      return Tr("plain");
    case TargetKind::Bomb:
      return Tr("bombs");
    case TargetKind::Fat:
      return Tr("fat");
    case TargetKind::Mars:
      return Tr("Mars");
  }
  return "";
}

// The kind on a button ("MAKE\nBOMB").
inline const char* KindCaption(TargetKind kind) {
  switch (kind) {
    case TargetKind::Plain:
      return Tr("PLAIN");
    case TargetKind::Bomb:
      return Tr("BOMB");
    case TargetKind::Fat:
      return Tr("FAT");
    case TargetKind::Mars:
      return Tr("MARS");
  }
  return "";
}

// How hard the solver found a level in a word, from the budget (of 10) its clearing stroke
// left; "" when that is unknown (below 0).
const char* HardnessWord(float budgetLeft);
// The budget left as the status writes it: "8.2".
std::string BudgetText(float budgetLeft);

}  // namespace game::texts
