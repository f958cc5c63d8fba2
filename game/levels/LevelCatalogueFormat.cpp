/*
 * Turns level data back into the text that the loader parses. FormatTarget writes one line,
 * FormatLevel and FormatLevelLines gather a level's lines with or without a heading, and
 * FormatCatalogue joins the levels. A default group, path shape, loop mode or ease is left out,
 * because the loader fills in the same value.
 */
#include "game/levels/LevelCatalogueFormat.h"

#include <fmt/format.h>

namespace game {

namespace {

// Two points give "(12 47)". Brackets are words of their own in the loader, so "path(" needs no
// space.
std::string PointList(const std::vector<int>& points) {
  return fmt::format("({})", fmt::join(points, " "));
}

}  // namespace

std::string FormatTarget(const TargetPlacement& t) {
  std::string out = fmt::format("#{} {}{}", t.number, KindLetter(t.kind), t.point);
  if (!t.turning) out += " still";
  // A bomb in the enemy group gets " in enemy group"; in its own group it gets nothing.
  if (t.group != DefaultGroup(t.kind)) {
    out += t.group == TargetGroup::Enemy ? " in enemy group" : " in bomb group";
  }
  const TargetMotion& m = t.motion;
  switch (m.type) {
    case MotionType::None:
      break;
    case MotionType::Swing:
      // fmt picks the shortest digits that read back to the same float, so 0.5f becomes 0.5s.
      out += fmt::format(" swing {} {}s", m.points.empty() ? 0 : m.points[0], m.duration);
      break;
    case MotionType::Path:
      out += fmt::format(" path{} {}s", PointList(m.points), m.duration);
      if (m.shape == engine::PathType::Linear) out += " line";
      if (m.shape == engine::PathType::CubicBezier) out += " bezier";
      if (m.loop == engine::LoopType::Restart) out += " restart";
      if (m.loop == engine::LoopType::Incremental) out += " incremental";
      break;
    case MotionType::Sequence:
      out += " seq" + PointList(m.points);
      break;
  }
  if (m.ease == MotionEase::CubicInOut) out += " cubic in-out";
  if (t.startDelay > 0) out += fmt::format(" after {}s", t.startDelay);
  if (t.attachment) {
    out += fmt::format(" under #{}", t.attachment->carrier);
    if (t.attachment->part == AttachPart::Cube) out += ".cube";
    if (t.attachment->part == AttachPart::MarsCube) out += ".marsCube";
  }
  if (t.localPosition) {
    const glm::vec3& p = *t.localPosition;
    out += fmt::format(" pos({}, {}, {})", p.x, p.y, p.z);
  }
  if (t.stretch) out += fmt::format(" scale x {}", *t.stretch);
  if (t.hidden) out += " hidden";
  return out;
}

std::string FormatLevel(const LevelDescription& level) {
  std::string out = fmt::format("level {}\n", level.index);
  for (const TargetPlacement& t : level.targets) out += "  " + FormatTarget(t) + "\n";
  if (level.hint) out += "  hint\n";
  return out;
}

std::string FormatLevelLines(const LevelDescription& level) {
  std::string out;
  for (const TargetPlacement& t : level.targets) out += FormatTarget(t) + "\n";
  if (level.hint) out += "hint\n";
  return out;
}

std::string FormatCatalogue(const LevelCatalogue& catalogue) {
  std::string out;
  for (const LevelDescription& level : catalogue.levels) {
    // Only for the reader's eye: the loader skips blank lines.
    if (!out.empty()) out += "\n";
    out += FormatLevel(level);
  }
  return out;
}

}  // namespace game
