/*
 * Draws a stored solution stroke as a line for one attempt. ShowNextAttempt arms it by noting the
 * level in armedLevel_; OnFrame waits until that level is being played with touch enabled, hands
 * the points to the Trail and disarms. A later frame clears the line once the menu state is no
 * longer in-game. Strokes come from replay assets cached by level, or from the proof of a level
 * played on its own.
 */
#include "game/ui/HintGuide.h"

#include <fmt/format.h>

#include "engine/assets/Assets.h"
#include "engine/core/Scene.h"
#include "engine/render/Trail.h"
#include "game/levels/ReplayLine.h"
#include "game/play/PlayState.h"
#include "game/progress/DataManager.h"
#include "game/ui/UIManager.h"

namespace game {

HintGuide* HintGuide::Find() {
  PlayState* gm = PlayState::instance();
  engine::SceneObject* o = gm ? gm->object().FindChild("hint") : nullptr;
  return o ? o->Find<HintGuide>() : nullptr;
}

std::vector<engine::Vec3> HintGuide::ParseStroke(const std::string& replay) {
  std::vector<engine::Vec3> out;
  std::string_view rest = replay;
  while (!rest.empty() && out.size() < 10000) {
    size_t end = rest.find('\n');
    // Any other line (start, press, frames, release, comments) is no part of the stroke.
    if (auto p = replay::ReadMove(rest.substr(0, end))) out.push_back({p->x, 0.5f, p->y});
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  }
  return out;
}

const std::vector<engine::Vec3>* HintGuide::Stroke(int level) {
  if (level < 0 || level >= static_cast<int>(strokes_.size())) return nullptr;
  auto& slot = strokes_[static_cast<size_t>(level)];
  // An empty slot means not looked up yet; an empty vector means looked up with nothing found, so
  // a missing asset is asked for once.
  if (!slot) {
    auto text = scene().System<engine::Assets>().Load<engine::TextAsset>(
        fmt::format("hints/level_{:02d}", level));
    slot = text ? ParseStroke(text->text) : std::vector<engine::Vec3>{};
  }
  return slot->size() >= 2 ? &*slot : nullptr;
}

const std::vector<engine::Vec3>* HintGuide::CurrentStroke() {
  PlayState* gm = PlayState::instance(scene());
  if (gm && gm->singleLevel) {
    // Rebuilt at each call into the same member, so the pointer returned holds good until the next
    // call.
    singleStroke_.clear();
    for (engine::Vec2 p : gm->singleLevel->proof) singleStroke_.push_back({p.x, 0.5f, p.y});
    return singleStroke_.size() >= 2 ? &singleStroke_ : nullptr;
  }
  DataManager* data = DataManager::instance(scene());
  return data ? Stroke(data->gameLevel) : nullptr;
}

bool HintGuide::HasHint() { return CurrentStroke() != nullptr; }

void HintGuide::ShowNextAttempt() {
  PlayState* gm = PlayState::instance(scene());
  DataManager* data = DataManager::instance(scene());
  if (!CurrentStroke()) {
    // Asking without a usable stroke also cancels an earlier request.
    armedLevel_ = -1;
  } else {
    armedLevel_ = gm && gm->singleLevel ? kSingleLevel
                  : data                ? static_cast<int>(data->gameLevel)
                                        : -1;
  }
}

// Leaves armedLevel_ alone, so a hint requested while the old line is still up is kept.
void HintGuide::Hide() {
  if (auto* line = object().Find<engine::Trail>()) line->Clear();
  shown_ = false;
}

void HintGuide::OnFrame() {
  PlayState* gm = PlayState::instance(scene());
  UIManager* ui = UIManager::instance(scene());
  DataManager* data = DataManager::instance(scene());
  if (!gm || !ui || !data) return;
  if (shown_) {
    // One attempt only: gone with its result, or when the player leaves the level.
    if (ui->currentMenuState != eMenuState::inGame) Hide();
    return;
  }
  bool single = armedLevel_ == kSingleLevel;
  if (armedLevel_ == -1 || ui->currentMenuState != eMenuState::inGame || !gm->isEnableTouch ||
      single != gm->singleLevel.has_value() || (!single && data->gameLevel != armedLevel_)) {
    // The request stays armed, so it waits here for its level rather than being lost.
    return;
  }
  const std::vector<engine::Vec3>* stroke = single ? CurrentStroke() : Stroke(armedLevel_);
  if (auto* line = object().Find<engine::Trail>(); line && stroke) {
    // Clears first, so the stroke does not continue from points already in the trail.
    line->Clear();
    line->AddPositions(*stroke);
  }
  armedLevel_ = -1;
  shown_ = true;
}

}  // namespace game
