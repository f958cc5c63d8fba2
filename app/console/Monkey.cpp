#include "app/console/Monkey.h"

#include <fmt/format.h>

#include <algorithm>

#include "app/console/Widgets.h"
#include "engine/assets/Assets.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "game/progress/DataManager.h"
#include "game/ui/UIManager.h"

namespace app::console {

namespace {
using Kind = Command::Kind;
}  // namespace

std::string MonkeyReport::Summary() const {
  return fmt::format("monkey: {} frames, {} commands, {} levels started, {} clears, {} fails, {}",
                     frames, commands, levelsStarted, clears, fails,
                     fault.empty() ? "no fault" : "FAULT: " + fault);
}

Monkey::Monkey(engine::Scene& scene, Executor& executor, uint64_t seed)
    : scene_(scene), executor_(executor), rules_(scene), random_(seed) {
  executor_.AddFrameObserver([this] { rules_.Observe(); });
}

Command Monkey::Stroke() {
  // A walk from the launcher, mostly up the field, now and then far off it.
  Command c = Command::Of(Kind::Stroke);
  int n = random_.Range(1, 50);
  engine::Vec2 p{10.0f, 1.5f};
  float heading = random_.Range(-1.2f, 1.2f);
  for (int i = 0; i < n; ++i) {
    heading += random_.Range(-0.5f, 0.5f);
    float step = random_.Value() < 0.05f ? random_.Range(5.0f, 40.0f) : random_.Range(0.05f, 2.5f);
    p += step * engine::Vec2(std::sin(heading), std::cos(heading));
    p = glm::clamp(p, engine::Vec2(-30.0f, -30.0f), engine::Vec2(50.0f, 70.0f));
    c.points.push_back(p);
  }
  return c;
}

std::vector<Command> Monkey::KnownClear() {
  game::DataManager* data = game::DataManager::instance(scene_);
  if (!data) return {};
  int level = data->gameLevel;
  auto text = scene_.System<engine::Assets>().Load<engine::TextAsset>(
      fmt::format("hints/level_{:02d}", level));
  if (!text) return {};
  ScriptParse parse = ParseScript(text->text, "hint");
  // Only an attempt at the current level: the monkey never picks a level itself.
  if (!parse.ok() || parse.script.commands.empty() ||
      parse.script.commands[0].kind != Kind::Start || parse.script.commands[0].count != level) {
    return {};
  }
  return parse.script.commands;
}

std::vector<Command> Monkey::Next() {
  float roll = random_.Value();
  game::UIManager* ui = game::UIManager::instance(scene_);
  bool settled = ui && !ui->isLockClick && !(ui->img_fade && ui->img_fade->object().activeFlag());
  if (roll < 0.03f && settled && MenuName(scene_) == "startMenu") {
    if (std::vector<Command> attempt = KnownClear(); !attempt.empty()) return attempt;
  }
  if (roll < 0.40f) {
    // A shown button that a tap would reach (one scrolled out of view would not), if any.
    std::vector<std::string> buttons = ShownButtons(scene_);
    // The player's own levels have their scripts; the monkey stays with the 88.
    std::erase(buttons, std::string("btn_myLevels"));
    for (int tries = 0; tries < 4 && !buttons.empty(); ++tries) {
      size_t pick = static_cast<size_t>(random_.Range(0, static_cast<int>(buttons.size())));
      if (FindTapTarget(scene_, buttons[pick]).ok()) {
        Command c = Command::Of(Kind::Tap);
        c.text = buttons[pick];
        return {c};
      }
      buttons.erase(buttons.begin() + static_cast<long>(pick));
    }
  }
  if (roll < 0.65f) return {Stroke()};
  if (roll < 0.72f && MenuName(scene_) != "startMenu") return {Command::Of(Kind::KeyBack)};
  if (roll < 0.80f) {
    // A press anywhere on the field (or off it), lifted by a later release or stroke.
    Command c = Command::Of(Kind::Press);
    c.point = {random_.Range(-3.0f, 23.0f), random_.Range(-2.0f, 42.0f)};
    return {c};
  }
  if (roll < 0.85f) return {Command::Of(Kind::Release)};
  return {Command::Of(Kind::Frames, random_.Range(1, 90))};
}

MonkeyReport Monkey::Run(long frames) {
  MonkeyReport report;
  while (executor_.framesRun() < frames && report.fault.empty()) {
    for (const Command& c : Next()) {
      ++report.commands;
      // A stored stroke's expectation is no rule of the game: only what it plays counts.
      if (c.kind == Kind::Expect) continue;
      if (!executor_.Execute(c, "monkey")) {
        report.fault = "\"" + FormatCommand(c) + "\" failed: " + executor_.failure();
        break;
      }
      if (!rules_.fault().empty()) {
        report.fault = rules_.fault() + " (after \"" + FormatCommand(c) + "\")";
        break;
      }
    }
  }
  report.frames = executor_.framesRun();
  report.levelsStarted = rules_.levelsStarted();
  report.clears = rules_.clears();
  report.fails = rules_.fails();
  return report;
}

int RunMonkey(engine::Scene& scene, long frames, uint64_t seed) {
  HeadlessDriver driver(scene);
  Executor executor(scene, driver);
  Monkey monkey(scene, executor, seed);
  MonkeyReport report = monkey.Run(frames);
  std::printf("%s (seed %llu)\n", report.Summary().c_str(), static_cast<unsigned long long>(seed));
  // What the game looked like when the fault came, to start from.
  if (!report.fault.empty()) std::printf("%s\n", executor.PeekState().dump().c_str());
  std::fflush(stdout);
  return report.fault.empty() ? 0 : 1;
}

}  // namespace app::console
