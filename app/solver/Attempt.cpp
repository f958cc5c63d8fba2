/*
 * Writes an attempt as replay text, reads it back and plays it. FormatReplay builds console
 * commands and leaves their spelling to the console's formatter. ParseReplay and LoadReplay differ
 * only in where the text comes from: both hand the parsed script to AttemptOf, which steps through
 * stages and accepts the commands in one order. RunAttempt takes the same steps on a GameRun.
 */
#include "app/solver/Attempt.h"

#include <fmt/format.h>

#include "app/console/Script.h"
#include "app/solver/GameRun.h"

namespace app::solver {

std::string Outcome::Describe() const {
  if (!shown) return fmt::format("no result within {} frames", frames);
  // Cleared is asked before exploded, and the number of targets left is added only to a failure
  // without an explosion.
  std::string what = cleared ? "cleared" : exploded ? "failed: the arrow exploded" : "failed";
  if (!cleared && !exploded) what += fmt::format(": {} target(s) left", targetsLeft);
  return fmt::format("{} after {} frames ({} points recorded, budget {:.2f} left)", what, frames,
                     recorded, budgetLeft);
}

std::string FormatReplay(const Attempt& a, const std::vector<std::string>& comment) {
  using Kind = console::Command::Kind;
  console::Script script;
  auto add = [&](Kind kind) -> console::Command& {
    return script.commands.emplace_back(console::Command::Of(kind));
  };
  add(Kind::Start).count = a.level;
  // No line is written for a wait of zero; reading the text back then leaves waitFrames at its
  // default of 0.
  if (a.waitFrames > 0) add(Kind::Frames).count = a.waitFrames;
  add(Kind::PressLauncher);
  for (engine::Vec2 p : a.points) add(Kind::Move).point = p;
  add(Kind::Release);
  add(Kind::WaitResult).count = console::kDefaultResultFrames;
  // The last command added, so the reference stays good while its fields are set; a further add
  // could move the list's storage.
  console::Command& expect = add(Kind::Expect);
  expect.text = "result";
  expect.path = {"result"};
  expect.value = "clear";
  std::string out;
  for (const std::string& line : comment) out += "# " + line + "\n";
  return out + console::FormatScript(script);
}

namespace {

ReplayLoad AttemptOf(const console::ScriptParse& parse) {
  using Kind = console::Command::Kind;
  ReplayLoad load;
  const std::string& file = parse.script.file;
  if (!parse.ok()) {
    load.error = parse.error;
    return load;
  }
  // An attempt is one shape of script: start, frames (optional), press launcher, moves,
  // release, wait-result, expect result.
  enum class Stage { Start, Wait, Moves, Released, Waited, Done } stage = Stage::Start;
  // Fills in the error and returns the load as it stands, with whatever was read so far still in
  // the attempt, so callers must check ok() first.
  auto fail = [&](int number, const std::string& what) {
    load.error = fmt::format("{}:{}: {}", file, number, what);
    return load;
  };
  // Line of the latest command, so that a script which stops too soon is reported where it stops;
  // 0 if it has no commands.
  int last = 0;
  for (const console::Command& c : parse.script.commands) {
    last = c.line;
    if (c.kind == Kind::Start && stage == Stage::Start) {
      load.attempt.level = static_cast<int>(c.count);
      stage = Stage::Wait;
    } else if (c.kind == Kind::Frames && stage == Stage::Wait && c.count <= 100000) {
      // The stage stays at Wait, which lets press launcher follow with or without a frames line. A
      // count above 100000 fails the condition and ends in the refusal below.
      load.attempt.waitFrames = static_cast<int>(c.count);
    } else if (c.kind == Kind::PressLauncher && stage == Stage::Wait) {
      stage = Stage::Moves;
    } else if (c.kind == Kind::Move && stage == Stage::Moves) {
      // Checked before adding, so 10000 points are accepted and the next move is refused.
      if (load.attempt.points.size() >= 10000) return fail(c.line, "more than 10000 moves");
      load.attempt.points.push_back(c.point);
    } else if (c.kind == Kind::Release && stage == Stage::Moves) {
      stage = Stage::Released;
    } else if (c.kind == Kind::WaitResult && stage == Stage::Released) {
      stage = Stage::Waited;
    } else if (c.kind == Kind::Expect && stage == Stage::Waited) {
      if (c.path != std::vector<std::string>{"result"} ||
          (c.value != "clear" && c.value != "fail")) {
        return fail(c.line, "expect needs \"result clear\" or \"result fail\"");
      }
      load.expectsCleared = c.value == "clear";
      // No branch accepts a command at this stage, so anything after the expect line is refused.
      stage = Stage::Done;
    } else {
      std::string line = console::FormatCommand(c);
      // Quotes only the command's first word: "move 10.5 4.25" is reported as "move".
      return fail(c.line, fmt::format("\"{}\" does not belong here in an attempt (start, "
                                      "frames, press launcher, move, release, wait-result, "
                                      "expect result)",
                                      line.substr(0, line.find(' '))));
    }
  }
  if (stage != Stage::Done) {
    return fail(last,
                "the attempt ends early: it needs start, press launcher, release, "
                "wait-result and expect result");
  }
  return load;
}

}  // namespace

ReplayLoad ParseReplay(const std::string& text, const std::string& file) {
  return AttemptOf(console::ParseScript(text, file));
}

ReplayLoad LoadReplay(const std::string& path) { return AttemptOf(console::LoadScript(path)); }

// The order matters: Start sets the frame count back to zero, Release notes the budget and the
// recorded points, and WaitResult completes the outcome and returns it.
Outcome RunAttempt(const Attempt& a, std::shared_ptr<const game::LevelCatalogue> catalogue) {
  GameRun run(std::move(catalogue));
  run.Start(a.level);
  run.Frames(a.waitFrames);
  run.Press();
  for (engine::Vec2 p : a.points) run.Move(p);
  run.Release();
  return run.WaitResult();
}

}  // namespace app::solver
