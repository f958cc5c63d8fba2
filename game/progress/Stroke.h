#pragma once
// One attempt's stroke as the launcher took it, counted in frames from the level's start:
// the frame of the press and where it was, the finger on the play plane in every frame of
// drawing (from the press's own frame on), and the frame of the release (none when the
// budget ran out first). Played into the same level from its start, it draws the same path
// at the same moments, so the attempt ends the same way.
//
// As text, one line each:
//   press 37 10.1 1.72
//   move 10.3 2.5
//   ...
//   release 95
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"

namespace game {

struct Stroke {
  long pressFrame = 0;
  engine::Vec3 press{0.0f};
  std::vector<engine::Vec3> fingers;  // one a frame of drawing, the press's frame first
  std::optional<long> releaseFrame;

  bool operator==(const Stroke&) const = default;
};

std::string FormatStroke(const Stroke& stroke);
// The stroke of `text`, or nothing with `error` saying which line is wrong and how.
std::optional<Stroke> ParseStroke(std::string_view text, std::string& error);

// Takes down the stroke of the attempt under way. The level's start begins a new tape; the
// launcher reports the press, the path recorder each finger, the launcher the release.
class StrokeTape {
 public:
  void Begin(long frame);
  void Press(long frame, engine::Vec3 point);
  void Finger(engine::Vec3 point);
  void Release(long frame);
  // The stroke so far, or nothing before a press in this attempt.
  const Stroke* stroke() const { return pressed_ ? &stroke_ : nullptr; }

 private:
  long start_ = 0;
  bool pressed_ = false;
  Stroke stroke_;
};

}  // namespace game
