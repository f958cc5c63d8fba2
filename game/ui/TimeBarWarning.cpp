/*
 * Picks one colour per frame from the slider's normalized value, either the calm one or the low
 * one scaled by a cosine wave, and gives it to both the slider's fill image and the percentage
 * text under the slider's parent.
 */
#include "game/ui/TimeBarWarning.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/math/Math.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/settings/PlayerSettings.h"

namespace game {

void TimeBarWarning::OnFrame() {
  auto* bar = bar_.On(object());
  if (!bar) return;
  bool under = bar->normalizedValue() <= kWarnBelow;
  // The clock restarts on either crossing, so a pulse begins near the cosine's peak.
  if (under != warning_) clock_ = 0.0f;
  warning_ = under;
  clock_ += time().frameSeconds;
  engine::Color c = calm;
  if (warning_) {
    // Between full and 65 % strength, starting full.
    float wave = settings::ReduceMotion(scene())
                     ? 1.0f
                     : 0.825f + 0.175f * std::cos(clock_ * 2.0f * engine::kPi / kPulseSeconds);
    // Half a period in, at 0.4 s, the cosine is -1 and the wave 0.65; alpha stays 1.
    c = engine::Color{low.r * wave, low.g * wave, low.b * wave, 1.0f};
  }
  if (auto* fill = bar->fillRect ? fill_.On(bar->fillRect->object()) : nullptr) {
    if (fill->color() != c) fill->SetColor(c);
  }
  engine::SceneObject* screen = object().parent();
  auto find = [&] { return screen->FindAt<engine::Text>("txt_timeAmount"); };
  if (auto* text = screen ? text_.On(*screen, find) : nullptr) {
    if (text->color() != c) text->SetColor(c);
  }
}

}  // namespace game
