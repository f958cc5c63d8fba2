// libFuzzer target: the automation script reader. Every rejected input must come with a
// message naming the file and a line; every accepted one must hold only commands the
// executor can carry out, and must read back the same once written out.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "app/console/Script.h"
#include "app/console/StatePaths.h"

namespace {

using app::console::Command;

[[noreturn]] void Broken(const char* what) {
  std::fprintf(stderr, "script parse fuzz: %s\n", what);
  std::abort();
}

// The limit is inclusive and applies to each axis by magnitude, so minus kMaxCoordinate passes,
// while NaN or infinity on either axis fails.
bool Usable(engine::Vec2 p) {
  return std::isfinite(p.x) && std::isfinite(p.y) &&
         std::fabs(p.x) <= app::console::kMaxCoordinate &&
         std::fabs(p.y) <= app::console::kMaxCoordinate;
}

void CheckAccepted(const app::console::Script& script) {
  for (const Command& c : script.commands) {
    // Lines count from 1. This holds for every kind of command, so it is tested before the kinds
    // part ways.
    if (c.line < 1) Broken("command without a line");
    switch (c.kind) {
      case Command::Kind::Frames:
      case Command::Kind::WaitResult:
        if (c.count < 0 || c.count > app::console::kMaxFrames) Broken("frame count out of range");
        break;
      case Command::Kind::Start:
        // Start keeps its level in the same count field that the waiting commands use for frames;
        // 0 and 87 are both accepted.
        if (c.count < 0 || c.count > 87) Broken("level out of range");
        break;
      case Command::Kind::Press:
      case Command::Kind::Move:
        if (!Usable(c.point)) Broken("point out of range");
        break;
      case Command::Kind::Stroke:
        if (c.points.empty()) Broken("empty stroke");
        for (engine::Vec2 p : c.points) {
          if (!Usable(p)) Broken("stroke point out of range");
        }
        break;
      case Command::Kind::Tap:
      case Command::Kind::Screenshot:
        if (c.text.empty()) Broken("empty name");
        break;
      case Command::Kind::Expect:
        // CheckStatePath answers with a complaint, so an empty result means the path is good.
        if (!app::console::CheckStatePath(c.path).empty()) Broken("bad state path accepted");
        break;
      // Other kinds get only the line check above. A new kind with operands needs its own case
      // here, or its values go unchecked.
      default:
        break;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  app::console::ScriptParse parse = app::console::ParseScript(text, "fuzz.txt");
  if (!parse.ok()) {
    // "fuzz.txt:LINE: what"
    if (parse.error.rfind("fuzz.txt:", 0) != 0 || parse.error.size() <= 12) {
      // The shortest message that passes has 13 characters, such as "fuzz.txt:1: x": nine for the
      // name and colon, three for the line part, one for the text.
      Broken("rejected without a message naming the file and the line");
    }
    return 0;
  }
  CheckAccepted(parse.script);
  std::string written = app::console::FormatScript(parse.script);
  app::console::ScriptParse again = app::console::ParseScript(written, "written.txt");
  if (!again.ok()) Broken("a written script does not read back");
  if (again.script.commands.size() != parse.script.commands.size()) Broken("commands lost");
  // The two written forms are compared, not the input, because the input may be laid out
  // differently and still mean the same script.
  if (app::console::FormatScript(again.script) != written) Broken("round trip changed the script");
  return 0;
}
