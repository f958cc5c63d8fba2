#pragma once
// Colours: Vec4 (red, green, blue, alpha as floats, 1 = full) everywhere in the API; Color32
// (four 8-bit channels) where vertices store them.
#include <cstdint>

#include "engine/math/Math.h"

namespace engine {

using Color = Vec4;

struct Color32 {
  uint8_t r = 255, g = 255, b = 255, a = 255;
  bool operator==(const Color32&) const = default;
};

// Each channel clamped to 0..1, times 255, rounded to the nearest step.
Color32 ToColor32(Color c);
Color ToColor(Color32 c);

namespace colors {
inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kBlack{0, 0, 0, 1};
inline constexpr Color kClear{0, 0, 0, 0};
}  // namespace colors

}  // namespace engine
