/*
 * Turns a stroke into text and back, and records one while it is being played. Points are written
 * as x and z alone, and reading puts each of them at the play plane's height. The parser goes line
 * by line and demands a press, then at least one move, then at most one release. The tape needs
 * Begin before Press, because frames are counted from the start given there.
 */
#include "game/progress/Stroke.h"

#include <charconv>

#include "engine/math/FloatText.h"
#include "game/levels/PlayPlane.h"
#include "game/levels/ReplayLine.h"

namespace game {

namespace {

std::string Point(engine::Vec3 p) {
  return engine::FloatToText(p.x) + " " + engine::FloatToText(p.z);
}

bool ParseFrame(std::string_view word, long& out) {
  // Nine characters at most keep the value within a 32-bit long.
  if (word.empty() || word.size() > 9) return false;
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
  return ec == std::errc() && end == word.data() + word.size() && out >= 0;
}

bool ParsePoint(std::string_view& rest, engine::Vec3& out) {
  float x = 0.0f, z = 0.0f;
  // TakeWord moves rest on, so the order of these calls is what makes the first word x and the
  // second z.
  if (!replay::ParseCoordinate(replay::TakeWord(rest), x) ||
      !replay::ParseCoordinate(replay::TakeWord(rest), z)) {
    return false;
  }
  out = {x, kPlayPlaneHeight, z};
  return true;
}

}  // namespace

std::string FormatStroke(const Stroke& stroke) {
  std::string text =
      "press " + std::to_string(stroke.pressFrame) + " " + Point(stroke.press) + "\n";
  for (engine::Vec3 p : stroke.fingers) text += "move " + Point(p) + "\n";
  if (stroke.releaseFrame) text += "release " + std::to_string(*stroke.releaseFrame) + "\n";
  return text;
}

std::optional<Stroke> ParseStroke(std::string_view text, std::string& error) {
  Stroke stroke;
  bool pressed = false;
  int number = 0;
  auto fail = [&](const std::string& what) {
    error = "line " + std::to_string(number) + ": " + what;
    return std::nullopt;
  };
  while (!text.empty()) {
    size_t nl = text.find('\n');
    std::string_view line = text.substr(0, nl);
    text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
    // Counted before blank and comment lines are skipped, so errors name the line as it stands in
    // the text.
    ++number;
    std::string_view rest = replay::Trim(replay::StripComment(line));
    if (rest.empty()) continue;
    std::string_view word = replay::TakeWord(rest);
    // Tested ahead of the commands, so a second release is refused here too; blank lines and
    // comments may still follow.
    if (stroke.releaseFrame) return fail("nothing may follow the release");
    if (word == "press") {
      if (pressed) return fail("a second press");
      if (!ParseFrame(replay::TakeWord(rest), stroke.pressFrame) ||
          !ParsePoint(rest, stroke.press) || !rest.empty()) {
        return fail("expected \"press FRAME X Z\"");
      }
      pressed = true;
    } else if (word == "move") {
      engine::Vec3 p;
      if (!pressed) return fail("a move before the press");
      if (!ParsePoint(rest, p) || !rest.empty()) return fail("expected \"move X Z\"");
      stroke.fingers.push_back(p);
    } else if (word == "release") {
      long frame = 0;
      if (!pressed) return fail("a release before the press");
      // After "press 37", release 37 is refused and release 38 passes.
      if (!ParseFrame(replay::TakeWord(rest), frame) || !rest.empty() ||
          frame <= stroke.pressFrame) {
        return fail("expected \"release FRAME\" after the press's frame");
      }
      stroke.releaseFrame = frame;
    } else {
      return fail("unknown command \"" + std::string(word) + "\"");
    }
  }
  if (!pressed) {
    error = "no press";
    return std::nullopt;
  }
  if (stroke.fingers.empty()) {
    error = "no finger after the press";
    return std::nullopt;
  }
  return stroke;
}

void StrokeTape::Begin(long frame) {
  start_ = frame;
  pressed_ = false;
  stroke_ = Stroke{};
}

void StrokeTape::Press(long frame, engine::Vec3 point) {
  pressed_ = true;
  // A new press drops the fingers and release of the one before.
  stroke_ = Stroke{};
  // With a start of 1000, a press at 1037 is stored as 37.
  stroke_.pressFrame = frame - start_;
  stroke_.press = point;
}

void StrokeTape::Finger(engine::Vec3 point) {
  if (pressed_ && !stroke_.releaseFrame) stroke_.fingers.push_back(point);
}

void StrokeTape::Release(long frame) {
  // The first release counts; later ones are ignored until the next Press or Begin.
  if (pressed_ && !stroke_.releaseFrame) stroke_.releaseFrame = frame - start_;
}

}  // namespace game
