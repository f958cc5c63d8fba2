// Writing scripts (replays are written this way): every command on its own line, in the form
// the parser reads back to the same command.
#include <cstdio>

#include "app/console/Script.h"

namespace app::console {

std::string FormatCoordinate(float v) {
  if (v == 0.0f) return "0";  // also -0, which reads back as 0 and projects the same
  // The shortest text that reads back as the same float.
  char buffer[32];
  for (int digits = 6; digits <= 9; ++digits) {
    std::snprintf(buffer, sizeof buffer, "%.*g", digits, static_cast<double>(v));
    if (std::strtof(buffer, nullptr) == v) break;
  }
  return buffer;
}

std::string FormatCommand(const Command& c) {
  using Kind = Command::Kind;
  auto point = [](engine::Vec2 p, const char* between) {
    return FormatCoordinate(p.x) + between + FormatCoordinate(p.y);
  };
  switch (c.kind) {
    case Kind::Frames:
      return "frames " + std::to_string(c.count);
    case Kind::Tap:
      return "tap " + c.text;
    case Kind::KeyBack:
      return "key back";
    case Kind::Key:
      return "key " + c.text;
    case Kind::PressLauncher:
      return "press launcher";
    case Kind::Press:
      return "press " + point(c.point, " ");
    case Kind::Move:
      return "move " + point(c.point, " ");
    case Kind::Release:
      return "release";
    case Kind::Stroke: {
      std::string line = "stroke";
      for (engine::Vec2 p : c.points) line += " " + point(p, ",");
      return line;
    }
    case Kind::Start:
      return "start " + std::to_string(c.count);
    case Kind::WaitResult:
      return c.count == kDefaultResultFrames ? "wait-result"
                                             : "wait-result " + std::to_string(c.count);
    case Kind::State:
      return "state";
    case Kind::Expect:
      return "expect " + c.text + " " + c.value.dump();
    case Kind::Screenshot:
      return "screenshot " + c.text;
    case Kind::Clipboard:
      return "clipboard " + Json(c.text).dump();
    case Kind::WaitPublish:
      return c.count == kDefaultPublishSeconds ? "wait-publish"
                                               : "wait-publish " + std::to_string(c.count);
    case Kind::WaitOnline:
      return c.count == kDefaultOnlineSeconds ? "wait-online"
                                              : "wait-online " + std::to_string(c.count);
  }
  return {};
}

std::string FormatScript(const Script& script) {
  std::string out;
  for (const Command& c : script.commands) out += FormatCommand(c) + "\n";
  return out;
}

}  // namespace app::console
