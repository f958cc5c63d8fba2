#pragma once
// The editor's own words that are more than a status line of one action: the kinds' names and
// captions, the proof's words and how hard a proven level was. Plain English, kept together.
#include <string>

#include "game/levels/LevelCatalogue.h"

namespace game::texts {

inline constexpr const char* kProving = "the solver is looking for a clearing stroke...";
inline constexpr const char* kProofCancelled = "proof cancelled; the level is not published";
inline constexpr const char* kNothingToCancel = "the solver is not at work";
inline constexpr const char* kSequenceTiming = "0.5s a step, 1s rest";

inline const char* KindName(TargetKind kind) {
  switch (kind) {
    case TargetKind::Plain:
      return "plain";
    case TargetKind::Bomb:
      return "bomb";
    case TargetKind::Fat:
      return "fat";
    case TargetKind::Mars:
      return "Mars";
  }
  return "";
}

inline const char* KindPlural(TargetKind kind) {
  switch (kind) {
    case TargetKind::Plain:
      return "plain";
    case TargetKind::Bomb:
      return "bombs";
    case TargetKind::Fat:
      return "fat";
    case TargetKind::Mars:
      return "Mars";
  }
  return "";
}

inline const char* KindCaption(TargetKind kind) {
  switch (kind) {
    case TargetKind::Plain:
      return "PLAIN";
    case TargetKind::Bomb:
      return "BOMB";
    case TargetKind::Fat:
      return "FAT";
    case TargetKind::Mars:
      return "MARS";
  }
  return "";
}

// How hard the solver found a level, from the budget (of 10) its clearing stroke left.
std::string Hardness(float budgetLeft);

}  // namespace game::texts
