#pragma once
// The particle looks of the play: idle glows on the targets and the one-shot bursts that hits
// and explosions leave behind. Bursts remove themselves when played out (EffectLifetime).
#include "engine/core/Scene.h"
#include "engine/render/Color.h"

namespace game {

namespace colors {
inline constexpr engine::Color kPlain = engine::Color::Hex(0x19e6ff);    // cyan
inline constexpr engine::Color kBomb = engine::Color::Hex(0xff2440);     // red
inline constexpr engine::Color kFat = engine::Color::Hex(0xffb319);      // amber
inline constexpr engine::Color kMars = engine::Color::Hex(0xa64dff);     // violet
inline constexpr engine::Color kReduced = engine::Color::Hex(0x2e7bff);  // the fat target, reduced
inline constexpr engine::Color kArrow = engine::Color::Hex(0xfff2b0);    // warm white
inline constexpr engine::Color kPath = engine::Color::Hex(0x9ff7ff);     // the drawn path
}  // namespace colors

// A looping soft glow of `color` around a target, on `host` (a target's "idleEf").
void AddIdleGlow(engine::SceneObject& host, engine::Color color, float radius = 0.6f);
// A template for a burst of `count` sparks of up to `size` flying out at up to `speed`, gone
// after `seconds`.
engine::SceneObject* BurstTemplate(engine::Scene& scene, const char* name, engine::Color color,
                                   int count, float speed, float seconds, float size = 1.2f);
// A template for a looping idle glow of `color`, for effects made during play.
engine::SceneObject* IdleGlowTemplate(engine::Scene& scene, const char* name, engine::Color color);

}  // namespace game
