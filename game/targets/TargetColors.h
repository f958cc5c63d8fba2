#pragma once
// The kinds' neon colours: each kind its own, so a glance tells them apart. The targets glow in
// them, and the editor's kind buttons and level previews use the same.
#include "engine/render/Color.h"
#include "game/levels/LevelCatalogue.h"

namespace game {

inline constexpr engine::Color kPlainColor = engine::Color::Hex(0x19e6ff);  // cyan
inline constexpr engine::Color kBombColor = engine::Color::Hex(0xff2440);   // red
inline constexpr engine::Color kFatColor = engine::Color::Hex(0xffb319);    // amber
inline constexpr engine::Color kMarsColor = engine::Color::Hex(0xa64dff);   // violet

inline engine::Color KindColor(TargetKind kind) {
  switch (kind) {
    case TargetKind::Plain:
      return kPlainColor;
    case TargetKind::Bomb:
      return kBombColor;
    case TargetKind::Fat:
      return kFatColor;
    case TargetKind::Mars:
      return kMarsColor;
  }
  return kPlainColor;
}

}  // namespace game
