/*
 * Turns the text of a recorded stroke into a list of steps, then feeds them to the scene's input
 * as pointer events. Load must come before Arm, as it clears the list and disarms. Once armed,
 * OnAfterFrame waits for a running level with no fade, then walks the list with next_, sending at
 * most one pointer event a frame. Playback ends with the list, or sooner when the level is left or
 * a step cannot be queued.
 */
#include "game/editor/ProofPlayback.h"

#include <charconv>

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "game/levels/ReplayLine.h"
#include "game/play/PlayState.h"
#include "game/play/Player.h"
#include "game/ui/UIManager.h"

namespace game {

namespace {

constexpr long kProofMaxWaitFrames = 100'000;
constexpr size_t kProofMaxSteps = 20'000;

}  // namespace

std::string ProofPlayback::Load(const std::string& replay) {
  steps_.clear();
  armed_ = false;
  std::string_view rest = replay;
  bool pressed = false;
  while (!rest.empty() && steps_.size() < kProofMaxSteps) {
    // The last line may lack a newline: find gives npos, substr takes all that is left, and rest
    // turns empty, which ends the loop.
    size_t end = rest.find('\n');
    std::string_view line = replay::Trim(replay::StripComment(rest.substr(0, end)));
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    std::string_view words = line;
    std::string_view command = replay::TakeWord(words);
    Step step;
    if (command == "frames") {
      std::string_view n = replay::TakeWord(words);
      auto [ptr, ec] = std::from_chars(n.data(), n.data() + n.size(), step.frames);
      // The number must fill the whole word: "12" passes, while "12x", a missing number and a
      // negative one are refused.
      if (ec != std::errc() || ptr != n.data() + n.size() || step.frames < 0 ||
          step.frames > kProofMaxWaitFrames) {
        return "the proof's wait \"" + std::string(line) + "\" is not a frame count";
      }
      if (pressed) return "the proof waits in the middle of its stroke";
    } else if (command == "press") {
      std::string_view first = replay::Trim(words);
      if (first == "launcher") {
        step.kind = Step::Kind::PressLauncher;
      } else {
        std::string_view x = replay::TakeWord(words), z = replay::TakeWord(words);
        if (!replay::ParseCoordinate(x, step.xz.x) || !replay::ParseCoordinate(z, step.xz.y)) {
          return "the proof's press \"" + std::string(line) + "\" has no point";
        }
        step.kind = Step::Kind::Press;
      }
      pressed = true;
    } else if (auto p = replay::ReadMove(line)) {
      step.kind = Step::Kind::Move;
      step.xz = *p;
    } else if (command == "release") {
      step.kind = Step::Kind::Release;
      pressed = false;
    } else {
      continue;  // start, wait-result, blank lines: the game does those itself
    }
    steps_.push_back(step);
  }
  bool stroke = false;
  // At least one move is needed; a press and release alone are refused.
  for (const Step& s : steps_) stroke |= s.kind == Step::Kind::Move;
  if (!stroke) {
    steps_.clear();
    return "the proof holds no stroke";
  }
  return {};
}

bool ProofPlayback::Queue(const Step& step) {
  auto& input = scene().System<engine::Input>();
  engine::Camera* camera = engine::Camera::Primary(scene());
  PlayState* gm = PlayState::instance(scene());
  if (!camera) return false;
  auto screen = [&](engine::Vec2 xz) {
    // Steps hold x and z in a two-part vector, so xz.y is the world z: "press 3 -2" is projected
    // from (3, 0.5, -2).
    engine::Vec3 s = camera->WorldToScreen(engine::Vec3(xz.x, 0.5f, xz.y));
    return engine::Vec2(s.x, s.y);
  };
  switch (step.kind) {
    case Step::Kind::PressLauncher: {
      if (!gm || !gm->player) return false;
      // Read when the press is sent, so it lands where the player stands at that moment.
      engine::Vec3 p = gm->player->object().transform.position();
      input.QueuePointerDown(screen({p.x, p.z}));
      break;
    }
    case Step::Kind::Press:
      input.QueuePointerDown(screen(step.xz));
      break;
    case Step::Kind::Move:
      input.QueuePointerMove(screen(step.xz));
      break;
    case Step::Kind::Release:
      // A release step carries no point, so the pointer lifts at the input's current touch
      // position.
      input.QueuePointerUp(input.touchPosition());
      break;
    case Step::Kind::Wait:
      break;
  }
  return true;
}

void ProofPlayback::OnAfterFrame() {
  if (!armed_) return;
  UIManager* ui = UIManager::instance(scene());
  if (!ui) return Stop();
  bool fading = ui->img_fade && ui->img_fade->object().activeInTree();
  if (!started_) {
    // The level starts at the fade's black; its stroke begins once the screen has cleared.
    if (ui->currentMenuState != eMenuState::inGame || fading) return;
    started_ = true;
  } else if (ui->currentMenuState != eMenuState::inGame) {
    return Stop();  // the level ended or was left
  }
  while (next_ < steps_.size()) {
    const Step& step = steps_[next_];
    if (step.kind == Step::Kind::Wait) {
      // -1 means no wait has begun. With "frames 2", two calls count down and return; the third
      // finds 0, resets to -1 and sends the next event in that same frame.
      if (wait_ < 0) wait_ = step.frames;
      if (wait_ > 0) {
        --wait_;
        return;
      }
      wait_ = -1;
      ++next_;
      continue;
    }
    ++next_;
    if (!Queue(step)) Stop();
    return;  // one pointer event a frame
  }
  Stop();
}

}  // namespace game
