#include "app/console/Session.h"

#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <iostream>

#include "app/console/Executor.h"
#include "engine/app/Runner.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"

namespace app::console {

namespace {

// A watched replay holds its last screen this long before the program ends.
constexpr int kReplayHoldFrames = 120;

// Runs `body` with a driver: headless, or in a window at the fixed step.
int WithDriver(engine::Scene& scene, bool headless, const std::function<int(FrameDriver&)>& body) {
  if (headless) {
    HeadlessDriver driver(scene);
    return body(driver);
  }
  engine::WindowedRunner runner;
  if (!runner.Open("Flightline")) {
    engine::log::Error("{}", runner.error());
    return 1;
  }
  runner.SetFixedStep(engine::HeadlessRunner::kFrameSeconds);
  // The commands are the pointer; the mouse over the window would move it mid-tap.
  runner.SetScriptedPointer(true);
  runner.Begin(scene);
  WindowDriver driver(scene, runner);
  return body(driver);
}

// Lines from standard input, without waiting: what has come so far.
class StdinLines {
 public:
  // Complete lines read now; `ended` once standard input has closed.
  std::vector<std::string> Poll() {
    std::vector<std::string> lines;
    pollfd p{STDIN_FILENO, POLLIN, 0};
    while (!ended_ && poll(&p, 1, 0) > 0) {
      char buffer[4096];
      ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
      if (n <= 0) {
        ended_ = true;
        break;
      }
      pending_.append(buffer, static_cast<size_t>(n));
      if (pending_.size() > kMaxScriptBytes) pending_.clear();  // no line is that long
    }
    for (size_t nl; (nl = pending_.find('\n')) != std::string::npos;) {
      lines.push_back(pending_.substr(0, nl));
      pending_.erase(0, nl + 1);
    }
    if (ended_ && !pending_.empty()) lines.push_back(std::exchange(pending_, {}));
    return lines;
  }
  bool ended() const { return ended_; }

 private:
  std::string pending_;
  bool ended_ = false;
};

// One console line; false when it was refused or failed (already reported).
bool ConsoleLine(Executor& executor, const std::string& line, int number) {
  ScriptParse parse = ParseLine(line, "stdin", number);
  if (!parse.ok()) {
    std::fprintf(stderr, "flightline: %s\n", parse.error.c_str());
    return false;
  }
  for (const Command& c : parse.script.commands) {
    if (!executor.Execute(c, "stdin")) {
      std::fprintf(stderr, "flightline: %s\n", executor.failure().c_str());
      return false;
    }
  }
  return true;
}

}  // namespace

std::string CheckReplay(const Script& script) {
  for (const Command& c : script.commands) {
    if (c.kind == Command::Kind::Screenshot) {
      return script.file + ":" + std::to_string(c.line) +
             ": a replay cannot take screenshots (replays are only played; scripts may)";
    }
  }
  return {};
}

int RunScript(engine::Scene& scene, const Script& script, bool headless) {
  return WithDriver(scene, headless, [&](FrameDriver& driver) {
    Executor executor(scene, driver);
    return executor.Run(script);
  });
}

int RunReplay(engine::Scene& scene, const Script& script, bool headless) {
  return WithDriver(scene, headless, [&](FrameDriver& driver) {
    Executor executor(scene, driver);
    int status = executor.Run(script);
    if (headless) {
      std::printf("%s\n", executor.TakeState().dump().c_str());
      std::fflush(stdout);
    } else {
      for (int i = 0; i < kReplayHoldFrames && executor.IdleFrame(); ++i) {
      }
      executor.ShowLastFrame();
    }
    return status;
  });
}

int RunConsole(engine::Scene& scene, bool headless) {
  return WithDriver(scene, headless, [&](FrameDriver& driver) {
    Executor executor(scene, driver);
    bool anyFailed = false;
    int number = 0;
    if (headless) {
      // The game waits for each command, so a session is the same however fast it is typed.
      for (std::string line; std::getline(std::cin, line);) {
        if (!ConsoleLine(executor, line, ++number)) anyFailed = true;
        if (scene.application().quitRequested()) break;
      }
      return anyFailed ? 1 : 0;
    }
    // In the window the game runs on between commands; input closing changes nothing.
    StdinLines input;
    while (true) {
      for (const std::string& line : input.Poll()) {
        if (!ConsoleLine(executor, line, ++number)) anyFailed = true;
      }
      if (!executor.IdleFrame()) break;
    }
    executor.ShowLastFrame();
    return anyFailed ? 1 : 0;
  });
}

}  // namespace app::console
