#pragma once
// The level catalogue as plain data: what every level places, where, how it moves and what
// hangs under what. Read from assets/levels/catalogue.txt by LevelCatalogueLoader; carried out
// by EnemyCreator.
#include <glm/vec3.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/tween/Path.h"
#include "engine/tween/Tween.h"

namespace game {

// Levels 0 to 87.
inline constexpr int kCatalogueLevelCount = 88;
// The grid of spacing 1 that every point index refers to.
inline constexpr int kCatalogueGridPoints = 665;

enum class TargetKind { Plain, Bomb, Fat, Mars };
enum class TargetGroup { Enemy, Bomb };

enum class MotionType { None, Swing, Path, Sequence };
// Path shapes and loop modes are the value animation's own (engine::PathType, LoopType).
enum class MotionEase { Linear, CubicInOut };

// Where on the carrier an attached target hangs.
enum class AttachPart { Root, Cube, MarsCube };

struct TargetMotion {
  MotionType type = MotionType::None;
  // Swing: the far point. Path: the waypoints. Sequence: the stops. Grid point indices.
  std::vector<int> points;
  // Swing: seconds each way. Path: seconds a pass. Unused by a sequence.
  float duration = 0;
  engine::PathType shape = engine::PathType::CatmullRom;
  engine::LoopType loop = engine::LoopType::Yoyo;
  MotionEase ease = MotionEase::Linear;
};

struct TargetAttachment {
  int carrier = 0;  // number (#k) of the target it hangs under, always an earlier one
  AttachPart part = AttachPart::Root;
};

struct TargetPlacement {
  int number = 0;  // #n, from 1
  int line = 0;    // line in the catalogue file, for messages
  TargetKind kind = TargetKind::Plain;
  int point = 0;
  TargetGroup group = TargetGroup::Enemy;
  bool turning = true;
  TargetMotion motion;
  float startDelay = 0;  // seconds before the motion's first pass
  std::optional<TargetAttachment> attachment;
  std::optional<glm::vec3> localPosition;  // in the carrier's frame, once attached
  std::optional<float> stretch;            // the first component of the local scale
  bool hidden = false;
};

struct LevelDescription {
  int index = 0;
  int line = 0;
  std::vector<TargetPlacement> targets;  // in placement order: targets[i].number == i + 1
  bool hint = false;
};

struct LevelCatalogue {
  std::string source;                    // the file it was read from
  std::vector<LevelDescription> levels;  // levels[i].index == i, all 88

  // The description of `level`, or nullptr outside 0 to 87.
  const LevelDescription* Find(int level) const;
};

// The group a kind goes to when the catalogue does not say.
TargetGroup DefaultGroup(TargetKind kind);
// E, B, F or M.
char KindLetter(TargetKind kind);

}  // namespace game
