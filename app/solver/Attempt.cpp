#include "app/solver/Attempt.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/solver/GameRun.h"

namespace app::solver {

namespace {

bool ParseNumber(const std::string& s, float& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  errno = 0;
  out = std::strtof(s.c_str(), &end);
  return errno == 0 && end == s.c_str() + s.size() && std::abs(out) < 1e6f;
}

bool ParseCount(const std::string& s, int& out, int max) {
  float v = 0;
  if (!ParseNumber(s, v) || v < 0 || v > static_cast<float>(max) || v != static_cast<int>(v)) {
    return false;
  }
  out = static_cast<int>(v);
  return true;
}

}  // namespace

std::string Outcome::Describe() const {
  if (!shown) return fmt::format("no result within {} frames", frames);
  std::string what = cleared ? "cleared" : exploded ? "failed: the arrow exploded" : "failed";
  if (!cleared && !exploded) what += fmt::format(": {} target(s) left", targetsLeft);
  return fmt::format("{} after {} frames ({} points recorded, budget {:.2f} left)", what, frames,
                     recorded, budgetLeft);
}

std::string FormatReplay(const Attempt& a, const std::vector<std::string>& comment) {
  std::string out;
  for (const std::string& line : comment) out += "# " + line + "\n";
  out += fmt::format("start {}\n", a.level);
  if (a.waitFrames > 0) out += fmt::format("frames {}\n", a.waitFrames);
  out += "press launcher\n";
  for (engine::Vec2 p : a.points) out += fmt::format("move {:.3f} {:.3f}\n", p.x, p.y);
  out += "release\nwait-result\nexpect result cleared\n";
  return out;
}

ReplayLoad ParseReplay(const std::string& text, const std::string& file) {
  ReplayLoad load;
  // The order is fixed: start, frames (optional), press, moves, release, wait-result, expect.
  enum class Stage { Start, Wait, Moves, Released, Waited, Done } stage = Stage::Start;
  std::istringstream in(text);
  std::string line;
  auto fail = [&](int number, const std::string& what) {
    load.error = fmt::format("{}:{}: {}", file, number, what);
    return load;
  };
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string word; words >> word;) w.push_back(word);
    if (w.empty()) continue;
    const std::string& verb = w[0];
    if (verb == "start" && stage == Stage::Start) {
      if (w.size() != 2 || !ParseCount(w[1], load.attempt.level, 87)) {
        return fail(number, "start needs a level from 0 to 87");
      }
      stage = Stage::Wait;
    } else if (verb == "frames" && stage == Stage::Wait) {
      if (w.size() != 2 || !ParseCount(w[1], load.attempt.waitFrames, 100000)) {
        return fail(number, "frames needs a count from 0 to 100000");
      }
    } else if (verb == "press" && stage == Stage::Wait) {
      if (w.size() != 2 || w[1] != "launcher") return fail(number, "press knows only \"launcher\"");
      stage = Stage::Moves;
    } else if (verb == "move" && stage == Stage::Moves) {
      engine::Vec2 p;
      if (w.size() != 3 || !ParseNumber(w[1], p.x) || !ParseNumber(w[2], p.y)) {
        return fail(number, "move needs a world position X Z");
      }
      if (load.attempt.points.size() >= 10000) return fail(number, "more than 10000 moves");
      load.attempt.points.push_back(p);
    } else if (verb == "release" && stage == Stage::Moves && w.size() == 1) {
      stage = Stage::Released;
    } else if (verb == "wait-result" && stage == Stage::Released && w.size() == 1) {
      stage = Stage::Waited;
    } else if (verb == "expect" && stage == Stage::Waited) {
      if (w.size() != 3 || w[1] != "result" || (w[2] != "cleared" && w[2] != "failed")) {
        return fail(number, "expect needs \"result cleared\" or \"result failed\"");
      }
      load.expectsCleared = w[2] == "cleared";
      stage = Stage::Done;
    } else {
      return fail(number, fmt::format("\"{}\" does not belong here in a replay (start, frames, "
                                      "press launcher, move, release, wait-result, expect)",
                                      verb));
    }
  }
  if (stage != Stage::Done) {
    return fail(number, "the replay ends early: it needs start, press launcher, release, "
                        "wait-result and expect result");
  }
  return load;
}

ReplayLoad LoadReplay(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    ReplayLoad load;
    load.error = path + ": cannot open the replay";
    return load;
  }
  std::ostringstream text;
  text << in.rdbuf();
  if (text.str().size() > (1u << 20)) {
    ReplayLoad load;
    load.error = path + ": the replay is larger than 1 MiB";
    return load;
  }
  return ParseReplay(text.str(), path);
}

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
