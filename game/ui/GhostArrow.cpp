/*
 * Plays a stored stroke back as a moving arrow and pen, both placed from a single frame counter.
 * OnAfterFrame drives it: while the hint is shown it loads the level's stroke, starts clock_ at 0
 * once the fade is gone, then adds one a frame. ArrowAt and PenAt work out positions from that
 * counter and the stroke without changing anything, and Place puts them on the child objects. Hide
 * empties the counter, so the next attempt starts over with the stroke still loaded.
 */
#include "game/ui/GhostArrow.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

#include "engine/assets/Assets.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "game/levels/PlayPlane.h"
#include "game/levels/ReplayLine.h"
#include "game/play/Arrow.h"
#include "game/play/PlayState.h"
#include "game/play/Player.h"
#include "game/progress/DataManager.h"
#include "game/ui/HintGuide.h"
#include "game/ui/UIManager.h"

namespace game {

// For example "frames 30", "press", three moves and "release" give a wait of 30 and three points.
// Several "frames" lines before the press add up, moves before it are dropped, and reading stops
// at the first release after which nothing counts.
std::optional<TimedStroke> TimedStroke::Parse(const std::string& replay) {
  TimedStroke stroke;
  bool pressed = false;
  std::string_view rest = replay;
  while (!rest.empty()) {
    size_t end = rest.find('\n');
    std::string_view line = replay::Trim(replay::StripComment(rest.substr(0, end)));
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    std::string_view words = line;
    std::string_view word = replay::TakeWord(words);
    if (word == "press") {
      pressed = true;
    } else if (word == "release") {
      break;
    } else if (word == "frames" && !pressed) {
      int n = 0;
      std::string_view count = replay::TakeWord(words);
      if (std::from_chars(count.data(), count.data() + count.size(), n).ec == std::errc() && n > 0)
        stroke.wait += n;
    } else if (pressed) {
      if (auto p = replay::ReadMove(line)) stroke.points.push_back(*p);
    }
  }
  // ArrowAt takes the last point unchecked, so a stroke without points must not get out of here.
  if (!pressed || stroke.points.empty()) return std::nullopt;
  return stroke;
}

GhostArrow* GhostArrow::Find(engine::Scene& scene) {
  PlayState* gm = PlayState::instance(scene);
  engine::SceneObject* o = gm ? gm->object().FindChild("ghost") : nullptr;
  return o ? o->Find<GhostArrow>() : nullptr;
}

void GhostArrow::OnCreate() { Hide(); }

void GhostArrow::Hide() {
  clock_.reset();
  at_.reset();
  for (const char* name : {"body", "pen"}) {
    if (engine::SceneObject* part = object().FindChild(name)) part->SetActive(false);
  }
}

// Press at wait + 1, the moves in the frames after it, the release in the next; the arrow
// flies one recorded point a frame from the release's frame, then straight on.
std::optional<engine::Vec2> GhostArrow::ArrowAt(int c, engine::Vec2 rest) const {
  // With a wait of 10 and 3 moves, flight is 0 at frame 15: frames 15 to 17 give the three points,
  // frame 18 lies 1.5 units beyond the last, and from frame 78 there is nothing.
  const std::vector<engine::Vec2>& p = stroke_->points;
  int moves = static_cast<int>(p.size());
  int flight = c - (stroke_->wait + moves + 2);
  if (flight < 0) return rest;
  if (flight < moves) return p[static_cast<size_t>(flight)];
  int straight = flight - moves + 1;
  if (straight > kMaxFinalFrames) return std::nullopt;
  // A stroke of one point has no earlier one, so its heading is taken from the resting place.
  engine::Vec2 last = p.back(), before = moves > 1 ? p[p.size() - 2] : rest;
  engine::Vec2 d = last - before;
  float length = glm::length(d);
  // Two equal last points give no direction; the arrow then stays put instead of dividing by zero.
  return length > 0.0f ? last + d / length * kFinalStep * static_cast<float>(straight) : last;
}

std::optional<engine::Vec2> GhostArrow::PenAt(int c, engine::Vec2 launcher) const {
  // In the same example the pen is on the launcher at frame 11, on the points at frames 12 to 14,
  // and gone at 15, just as the arrow sets off.
  int i = c - (stroke_->wait + 1);
  int moves = static_cast<int>(stroke_->points.size());
  if (i < 0 || i > moves) return std::nullopt;
  return i == 0 ? launcher : stroke_->points[static_cast<size_t>(i - 1)];
}

void GhostArrow::Place(const char* child, std::optional<engine::Vec2> at, engine::Vec2 previous) {
  engine::SceneObject* part = object().FindChild(child);
  if (!part) return;
  part->SetActive(at.has_value());
  if (!at) return;
  part->transform.SetPosition(engine::Vec3(at->x, kPlayPlaneHeight, at->y));
  // Its nose (local +z) along the way it goes; standing still, it keeps its turn.
  engine::Vec2 d = *at - previous;
  if (glm::length(d) > 1e-4f) {
    // The x part goes first because the angle is measured from +z: a move along +z gives 0
    // degrees, one along +x gives 90.
    part->transform.SetRotation(
        engine::AngleAxis(std::atan2(d.x, d.y) * engine::kRad2Deg, engine::kWorldUp));
  }
}

void GhostArrow::OnAfterFrame() {
  PlayState* gm = PlayState::instance(scene());
  UIManager* ui = UIManager::instance(scene());
  DataManager* data = DataManager::instance(scene());
  // The hint's lookup (a child by name) only when the plain conditions hold.
  HintGuide* hint = !gm || !ui || !data || gm->singleLevel || !gm->player ||
                            ui->currentMenuState != eMenuState::inGame
                        ? nullptr
                        : hint_.On(gm->object(), [] { return HintGuide::Find(); });
  if (!hint || !hint->shown()) {
    // Skips the child lookups on idle frames. The clock is tested too, because at_ is already
    // empty once the arrow has flown off.
    if (clock_ || at_) Hide();
    return;
  }
  if (!clock_) {
    // The solver's frames count from the end of the fade, as its start command's did.
    if (ui->img_fade && ui->img_fade->object().activeInTree()) return;
    if (level_ != data->gameLevel) {
      // Noted before loading, so a level without a usable stroke is not loaded again every frame.
      level_ = data->gameLevel;
      auto text = scene().System<engine::Assets>().Load<engine::TextAsset>(
          fmt::format("hints/level_{:02d}", level_));
      stroke_ = text ? TimedStroke::Parse(text->text) : std::nullopt;
    }
    if (!stroke_) return;
    clock_ = 0;
  } else {
    ++*clock_;
  }
  engine::Vec3 launcher3 = gm->player->object().transform.position();
  engine::Vec2 launcher(launcher3.x, launcher3.z);
  engine::Vec2 rest = launcher + engine::Vec2(Arrow::kRestPosition.x, Arrow::kRestPosition.z);
  // Frame 0 has no earlier place; using the resting one gives no movement, so the arrow keeps its
  // turn.
  std::optional<engine::Vec2> previous = *clock_ > 0 ? ArrowAt(*clock_ - 1, rest) : rest;
  at_ = ArrowAt(*clock_, rest);
  Place("body", at_, previous.value_or(rest));
  // The launcher stands in as the previous place on every frame, so the pen points away from the
  // launcher, not along its latest step.
  Place("pen", PenAt(*clock_, launcher), launcher);
}

}  // namespace game
