/*
 * Reads a session script into a list of steps and plays them into a running scene as queued input.
 * Loading goes from the file to lines, words and checked steps, and one bad line refuses the whole
 * script. The player expects BeforeFrame, then the frame, then AfterFrame, again and again, and
 * Finish once the game has stopped. The first step not yet done and the failure text are the state
 * these calls share; a failure text that is not empty stops further steps.
 */
#include "app/SessionScript.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/progress/DataManager.h"
#include "game/ui/UIManager.h"

namespace app {

namespace {

// The whole text must be a number, so "1.5s" fails. errno is cleared first because strtof sets it
// on a range error but never resets it. `out` is written even when the answer is false.
bool ParseFloat(const std::string& s, float& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  errno = 0;
  out = std::strtof(s.c_str(), &end);
  return errno == 0 && end == s.c_str() + s.size();
}

// The limit of a million either way makes the cast to int lossless on every platform. Unlike
// ParseFloat, this leaves `out` alone on failure.
bool ParseInt(const std::string& s, int& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  errno = 0;
  long v = std::strtol(s.c_str(), &end, 10);
  if (errno != 0 || end != s.c_str() + s.size() || v < -1000000 || v > 1000000) return false;
  out = static_cast<int>(v);
  return true;
}

// Check compares an index into this list with the game's menu state as a number, so the order must
// match that enum. The loop in ParseStep counts on four entries.
const char* kScreens[] = {"startMenu", "inGame", "result", "stage"};

// Parses one line's words into `step`; the reason when they make no step.
std::string ParseStep(const std::vector<std::string>& w, ScriptStep& step) {
  // There is always a first word, because the caller skips blank lines.
  const std::string& verb = w[0];
  size_t n = w.size();
  if (verb == "wait") {
    step.kind = ScriptStep::Kind::Wait;
    if (n != 2 || !ParseFloat(w[1], step.seconds) || step.seconds < 0.0f) {
      return "wait needs one duration in seconds, 0 or more";
    }
  } else if (verb == "click") {
    step.kind = ScriptStep::Kind::Click;
    if (n != 2) return "click needs the path of one widget under \"UIManager\"";
    step.text = w[1];
  } else if (verb == "path") {
    step.kind = ScriptStep::Kind::Path;
    // Four words are the verb, the duration and two points. PathPoint subtracts 2 from the number
    // of points and Run divides by the duration, so both depend on this check.
    if (n < 4 || !ParseFloat(w[1], step.seconds) || step.seconds <= 0.0f) {
      return "path needs a duration above 0 and at least two points x,z";
    }
    for (size_t i = 2; i < n; ++i) {
      // Split at the first comma: "10,1.5" gives x 10 and, in p.y, the world z 1.5. With "1,2,3"
      // the rest is "2,3", which is no number, so the point is refused.
      size_t comma = w[i].find(',');
      engine::Vec2 p;
      if (comma == std::string::npos || !ParseFloat(w[i].substr(0, comma), p.x) ||
          !ParseFloat(w[i].substr(comma + 1), p.y)) {
        return "path point \"" + w[i] + "\" is not x,z";
      }
      step.points.push_back(p);
    }
  } else if (verb == "key") {
    step.kind = ScriptStep::Kind::Key;
    if (n != 2 || w[1] != "back") return "key knows only \"back\"";
  } else if (verb == "shot") {
    step.kind = ScriptStep::Kind::Shot;
    if (n != 2) return "shot needs one file name";
    step.text = w[1];
  } else if (verb == "expect") {
    step.kind = ScriptStep::Kind::Expect;
    if (n < 2) return "expect needs what to check: screen, level, state or quit";
    step.text = w[1];
    if (step.text == "screen") {
      if (n != 3) return "expect screen needs one of startMenu, inGame, result, stage";
      step.a = -1;
      for (int i = 0; i < 4; ++i) {
        if (w[2] == kScreens[i]) step.a = i;
      }
      if (step.a < 0) return "unknown screen \"" + w[2] + "\"";
    } else if (step.text == "level") {
      if (n != 3 || !ParseInt(w[2], step.a)) return "expect level needs a level index";
    } else if (step.text == "state") {
      if (n != 4 || !ParseInt(w[2], step.a) || !ParseInt(w[3], step.b) ||
          !game::DataManager::IsLevel(step.a) || step.b < 0 || step.b > 2) {
        return "expect state needs a level index (0 to 87) and a state (0 to 2)";
      }
    } else if (step.text == "quit") {
      if (n != 2) return "expect quit takes nothing more";
    } else {
      return "unknown check \"" + step.text + "\"";
    }
  } else {
    return "unknown step \"" + verb + "\"";
  }
  return {};
}

}  // namespace

// Blank and comment lines are counted too, so the number in a message is the line in the file.
ScriptLoad ParseSessionScript(const std::string& text, const std::string& file) {
  ScriptLoad load;
  load.script.file = file;
  std::istringstream in(text);
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    // A '#' cuts the line even inside a word, so no widget path or file name can contain one.
    if (size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string word; words >> word;) w.push_back(word);
    if (w.empty()) continue;
    ScriptStep step;
    step.line = number;
    if (std::string why = ParseStep(w, step); !why.empty()) {
      load.error = file + ":" + std::to_string(number) + ": " + why;
      // The steps read before the bad line are dropped, so a failed load never carries half a
      // script.
      load.script.steps.clear();
      return load;
    }
    load.script.steps.push_back(std::move(step));
  }
  return load;
}

ScriptLoad LoadSessionScript(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    ScriptLoad load;
    load.error = path + ": cannot open the script";
    return load;
  }
  // A script is a short list of steps; refuse anything that cannot be one.
  constexpr std::streamoff kMaxBytes = 1 << 20;
  // The position at the end is the size in bytes; exactly 1048576 still passes. The stream must go
  // back to the start before it is read.
  in.seekg(0, std::ios::end);
  if (in.tellg() > kMaxBytes) {
    ScriptLoad load;
    load.error = path + ": the script is larger than 1 MiB";
    return load;
  }
  in.seekg(0);
  std::ostringstream text;
  text << in.rdbuf();
  return ParseSessionScript(text.str(), path);
}

SessionScriptPlayer::SessionScriptPlayer(engine::Scene& scene, SessionScript script)
    : scene_(scene), script_(std::move(script)) {}

// Setting the failure text is what makes failed() true, and with it ends the loops in BeforeFrame
// and Finish.
void SessionScriptPlayer::Fail(const ScriptStep& step, const std::string& what) {
  failure_ = script_.file + ":" + std::to_string(step.line) + ": " + what;
  engine::log::Error("script: {}", failure_);
}

// Steps that need no frame follow each other within one call, so several checks in a row see the
// same moment. A step that queued input returns true to have its frame run first: after "key
// back", the next "expect" is checked only at the following call.
bool SessionScriptPlayer::BeforeFrame() {
  while (!failed() && next_ < script_.steps.size()) {
    const ScriptStep& step = script_.steps[next_];
    if (!stepStarted_) {
      stepStarted_ = true;
      // Taken at the first call for the step, so waits and paths count from there and not from the
      // start of the script.
      stepStart_ = scene_.time().unscaledTime;
    }
    Outcome outcome = Run(step);
    if (outcome == Outcome::Pending) return true;
    ++next_;
    stepStarted_ = false;
    if (outcome == Outcome::DoneThisFrame) return true;
  }
  // A step that needed its frame returned above; the script is over.
  return false;
}

void SessionScriptPlayer::AfterFrame(bool windowed) {
  if (pendingShot_.empty()) return;
  std::string path = std::move(pendingShot_);
  // A moved-from string may still hold text; without the clear the shot might be tried again after
  // the next frame.
  pendingShot_.clear();
  if (!windowed) {
    engine::log::Info("script: no window, so no screenshot for {}", path);
    return;
  }
  std::string error;
  if (!engine::Graphics::SaveScreenshot(path, error)) {
    // BeforeFrame has already moved on to the step after the shot, so the line was remembered when
    // the shot was asked for.
    failure_ = script_.file + ":" + std::to_string(shotLine_) + ": " + error;
    engine::log::Error("script: {}", failure_);
  }
}

// No more frames come, so only checks can still be carried out. The first step of another kind, or
// the first failed check, ends the loop.
void SessionScriptPlayer::Finish() {
  for (; !failed() && next_ < script_.steps.size(); ++next_) {
    const ScriptStep& step = script_.steps[next_];
    if (step.kind != ScriptStep::Kind::Expect) {
      Fail(step, "the game ended before this step");
    } else {
      Check(step);
    }
  }
}

// p.y is the world z; the points are taken at height 0.5. Without a main camera the result is (0,
// 0).
engine::Vec2 SessionScriptPlayer::WorldToScreen(engine::Vec2 p) const {
  engine::Camera* camera = engine::Camera::Main(scene_);
  if (!camera) return engine::Vec2(0.0f);
  engine::Vec3 s = camera->WorldToScreenPoint(engine::Vec3(p.x, 0.5f, p.y));
  return {s.x, s.y};
}

engine::Vec2 SessionScriptPlayer::PathPoint(const ScriptStep& step, float t) const {
  // Evenly in time along the legs, each leg as long as the others.
  const auto& pts = step.points;
  // With three points and t = 0.75, `at` is 1.5: leg 1, half way from the second point to the
  // third. At t = 1 it is 2, and the limit on `i` keeps leg 1 with a weight of 1, which is the
  // last point itself.
  float at = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(pts.size() - 1);
  size_t i = std::min(static_cast<size_t>(at), pts.size() - 2);
  return WorldToScreen(glm::mix(pts[i], pts[i + 1], at - static_cast<float>(i)));
}

SessionScriptPlayer::Outcome SessionScriptPlayer::Run(const ScriptStep& step) {
  engine::Input& input = scene_.System<engine::Input>();
  double elapsed = scene_.time().unscaledTime - stepStart_;
  switch (step.kind) {
    case ScriptStep::Kind::Wait:
      // The small slack absorbs rounding in the summed frame times, which could otherwise cost one
      // frame more.
      return elapsed + 1e-6 >= step.seconds ? Outcome::Done : Outcome::Pending;
    case ScriptStep::Kind::Click: {
      // "/Root/child" starts at another root object (a platform overlay); other paths are
      // under "UIManager".
      std::string rootName = "UIManager", path = step.text;
      // "/AdsVideoOverlay/btn_close" splits into the root "AdsVideoOverlay" and the path
      // "btn_close". With no second slash the path is empty and the root itself is the widget.
      if (path.starts_with('/')) {
        size_t slash = path.find('/', 1);
        rootName = path.substr(1, slash == std::string::npos ? std::string::npos : slash - 1);
        path = slash == std::string::npos ? "" : path.substr(slash + 1);
      }
      engine::SceneObject* root = scene_.FindRoot(rootName);
      engine::SceneObject* o = root && !path.empty() ? root->FindChild(path) : root;
      auto* rt = o ? o->GetComponent<engine::RectTransform>() : nullptr;
      if (!rt) {
        Fail(step, "no widget \"" + path + "\" under \"" + rootName + "\"");
        return Outcome::Done;
      }
      engine::Canvas* canvas = rt->rootCanvas();
      // Input at the place of a hidden widget could reach whatever is shown there, so the step
      // fails instead.
      if (!o->activeInHierarchy() || !canvas || !canvas->isActiveAndEnabled()) {
        Fail(step, "\"" + step.text + "\" is not shown");
        return Outcome::Done;
      }
      auto c = rt->GetCanvasCorners();
      engine::Vec2 at = canvas->CanvasToScreen((c[0] + c[2]) * 0.5f);
      // Press and release are queued together, ahead of the same frame.
      input.QueuePointerDown(at);
      input.QueuePointerUp(at);
      return Outcome::DoneThisFrame;
    }
    case ScriptStep::Kind::Path: {
      // Exactly 0 on the step's first call, since the start was read from the same clock just
      // before. This call presses; later ones move.
      if (elapsed == 0.0) {
        input.QueuePointerDown(PathPoint(step, 0.0f));
        return Outcome::Pending;
      }
      float t = static_cast<float>(elapsed / step.seconds);
      input.QueuePointerMove(PathPoint(step, t));
      // A long last frame can take t past 1; PathPoint limits it, so the drag still ends on the
      // last point.
      if (t < 1.0f) return Outcome::Pending;
      input.QueuePointerUp(PathPoint(step, 1.0f));
      return Outcome::DoneThisFrame;
    }
    case ScriptStep::Kind::Key:
      input.QueueKeyDown(engine::Key::Back);
      return Outcome::DoneThisFrame;
    case ScriptStep::Kind::Shot:
      // Only noted here, because the frame is not drawn yet; AfterFrame writes the file.
      pendingShot_ = step.text;
      shotLine_ = step.line;
      return Outcome::DoneThisFrame;
    case ScriptStep::Kind::Expect:
      Check(step);
      return Outcome::Done;
  }
  return Outcome::Done;
}

bool SessionScriptPlayer::Check(const ScriptStep& step) {
  game::UIManager* ui = game::UIManager::instance.Get();
  game::DataManager* data = game::DataManager::instance();
  if (step.text == "quit") {
    if (!scene_.application().quitRequested()) Fail(step, "expected the game to quit");
  } else if (step.text == "screen") {
    int shown = ui ? static_cast<int>(ui->currentMenuState) : -1;
    if (shown != step.a) {
      Fail(step, std::string("expected screen ") + kScreens[step.a] + ", found " +
                     (shown >= 0 ? kScreens[shown] : "no screen controller"));
    }
  } else if (step.text == "level") {
    int level = data ? static_cast<int>(data->gameLevel) : -1;
    if (level != step.a) {
      Fail(step, "expected level " + std::to_string(step.a) + ", found " + std::to_string(level));
    }
  } else if (step.text == "state") {
    int state = data ? static_cast<int>(data->levelData[static_cast<size_t>(step.a)]) : -1;
    if (state != step.b) {
      Fail(step, "expected level " + std::to_string(step.a) + " in state " +
                     std::to_string(step.b) + ", found " + std::to_string(state));
    }
  }
  return !failed();
}

}  // namespace app
