/*
 * Fills the result screen's two text lines, places its buttons and runs the short ease of the
 * card. Show does all of this at once and resets the clock; OnFrame then advances the clock and
 * hands the eased progress to Pose, which sets scale and opacity. The clock starts out already
 * expired, so nothing is animated before the first Show.
 */
#include "game/ui/ResultCard.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawable.h"
#include "engine/ui/UiRect.h"
#include "game/audio/SoundCues.h"
#include "game/lang/Language.h"
#include "game/play/PlayState.h"
#include "game/progress/DataManager.h"
#include "game/settings/PlayerSettings.h"
#include "game/ui/HitBuzz.h"

namespace game {

namespace {

// The rows of the result's buttons, in canvas units from the centre.
constexpr float kCardNextRow = -150.0f;
// With a next-level button the pair sits at -150 - 160 = -310 and the hint at -310 - 130 = -440;
// without one they move to -150 and -280.
constexpr float kCardRowGap = 160.0f;
constexpr float kCardHintGap = 130.0f;

// Cubic ease-out, fast at first and slow at the end: half the time gives 1 - 0.125 = 0.875 of the
// way.
float CardEaseOut(float t) { return 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t); }

}  // namespace

ResultCard* ResultCard::Find(engine::Scene& scene) { return scene.FindComponent<ResultCard>(true); }

void ResultCard::OnCreate() {
  txt_resultLevel.Reset(object().FindAt<engine::Text>("txt_resultLevel"));
  txt_resultNote.Reset(object().FindAt<engine::Text>("txt_resultNote"));
  // Only the children that exist are kept, so a screen lacking one still eases the others.
  for (const char* name : {"clear", "fail", "txt_resultLevel", "txt_resultNote"}) {
    if (engine::SceneObject* o = object().FindChild(name)) parts_.emplace_back(o);
  }
}

void ResultCard::Show(bool isClear, bool hitBomb) {
  PlayState* gm = PlayState::instance(scene());
  DataManager* data = DataManager::instance(scene());
  Language& lang = scene().System<Language>();
  if (txt_resultLevel) {
    if (gm && gm->singleLevel) {
      const SingleLevel& single = *gm->singleLevel;
      // A single level may carry a translatable text with arguments or just a plain title; the
      // title is used when the text is empty.
      lang.Show(*txt_resultLevel, single.titleText.empty() ? single.title : single.titleText,
                single.titleArgs);
    } else if (data) {
      lang.Show(*txt_resultLevel, Tr("LEVEL {0}"),
                {std::to_string(static_cast<int>(data->gameLevel) + 1)});
    } else {
      txt_resultLevel->SetText("");
    }
  }
  if (txt_resultNote && gm) {
    if (isClear) {
      // Rounded to the nearest whole percent: 3 left of 8 is 37.5 and shows as 38.
      long left = std::lround(gm->timeAmount / gm->startTimeAmount * 100.0f);
      lang.Show(*txt_resultNote, Tr("budget left {0}%"), {std::to_string(left)});
    } else if (hitBomb) {
      lang.Show(*txt_resultNote, kHitBomb);
    } else if (gm->CheckTimeAmountEmpty()) {
      lang.Show(*txt_resultNote, kTimeRanOut);
    } else {
      lang.Show(*txt_resultNote, kTargetsLeft);
    }
  }
  // Reads the buttons' active flags as they are now, so the caller must have switched the
  // next-level buttons on or off before calling Show.
  LayOutButtons();
  if (!isClear) {
    cues::Play(cues::kFail);
    HitBuzz::Buzz(scene(), HitBuzz::kFailMilliseconds);
  }
  clock_ = 0.0f;
  // Posed right away, so the card isn't seen at full size and opacity before the next OnFrame.
  Pose(0.0f);
}

void ResultCard::LayOutButtons() {
  auto shown = [&](const char* name) {
    engine::SceneObject* o = object().FindChild(name);
    return o && o->activeFlag();
  };
  float pairRow = shown("btn_nextLevel") || shown("btn_nextLevelAds") ? kCardNextRow - kCardRowGap
                                                                      : kCardNextRow;
  auto place = [&](const char* name, float y) {
    // Only the height changes; each button keeps its own horizontal offset.
    if (auto* rt = object().FindAt<engine::UiRect>(name)) rt->SetOffset({rt->offset().x, y});
  };
  place("btn_restart", pairRow);
  place("btn_goMain", pairRow);
  place("btn_hint", pairRow - kCardHintGap);
}

void ResultCard::OnFrame() {
  if (clock_ >= kEaseSeconds) return;
  clock_ += time().frameSeconds;
  // The clamp makes the step that passes the end pose at exactly 1, after which the early return
  // leaves the card alone.
  Pose(CardEaseOut(std::min(1.0f, clock_ / kEaseSeconds)));
}

void ResultCard::Pose(float t) {
  bool still = settings::ReduceMotion(scene());
  float scale = still ? 1.0f : kStartScale + (1.0f - kStartScale) * t;
  const unsigned long epoch = scene().hierarchyEpoch();
  // Searching the children each frame would be wasteful, so the lists are rebuilt only when the
  // hierarchy's epoch has moved or the number of parts differs.
  if (drawables_.epoch != epoch || drawables_.ofPart.size() != parts_.size()) {
    drawables_.ofPart.assign(parts_.size(), {});
    for (size_t i = 0; i < parts_.size(); ++i) {
      if (!parts_[i]) continue;
      for (engine::UiDrawable* d : parts_[i]->FindAllInChildren<engine::UiDrawable>(true)) {
        drawables_.ofPart[i].emplace_back(d);
      }
    }
    drawables_.epoch = epoch;
  }
  for (size_t i = 0; i < parts_.size(); ++i) {
    engine::SceneObject* part = parts_[i].Get();
    if (!part) continue;
    part->transform.SetLocalScale(engine::Vec3(scale, scale, 1.0f));
    for (const auto& drawable : drawables_.ofPart[i]) {
      // A drawable can be destroyed after it was listed, so each handle is resolved before use.
      if (engine::UiDrawable* d = drawable.Get()) d->SetTint(engine::Color{1.0f, 1.0f, 1.0f, t});
    }
  }
}

}  // namespace game
