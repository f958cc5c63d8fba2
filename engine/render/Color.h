#pragma once
// Colours, shared by rendering and the interface. `Color` has four float channels where 1 is
// full and nothing is clamped until it becomes the 8-bit `Rgba8` of a vertex (clamp to 0..1,
// times 255, truncate). Shaders get colours as vec4.
#include <cstdint>

#include "engine/math/Math.h"

namespace engine {

struct Rgba8;

struct Color {
  float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  // From 0xRRGGBB and an alpha.
  static constexpr Color Hex(uint32_t rgb, float alpha = 1.0f) {
    return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f,
            alpha};
  }
  static Color FromVec4(Vec4 v) { return {v.x, v.y, v.z, v.w}; }
  Vec4 ToVec4() const { return {r, g, b, a}; }

  Rgba8 ToRgba8() const;
  bool operator==(const Color&) const = default;
};

// Channel by channel.
inline Color operator*(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
inline Color operator*(Color x, float s) { return {x.r * s, x.g * s, x.b * s, x.a * s}; }
inline Color operator+(Color x, Color y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
// Linear and not clamped.
inline Color LerpUnclamped(Color x, Color y, float t) { return x + (y + x * -1.0f) * t; }

struct Rgba8 {
  uint8_t r = 255, g = 255, b = 255, a = 255;

  Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
  bool operator==(const Rgba8&) const = default;
};

inline uint8_t ToByteChannel(float v) {
  v = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
  return static_cast<uint8_t>(v * 255.0f);
}

inline Rgba8 Color::ToRgba8() const {
  return {ToByteChannel(r), ToByteChannel(g), ToByteChannel(b), ToByteChannel(a)};
}

// Channel by channel on the 8-bit form, as the tint applies to a built vertex.
inline Rgba8 operator*(Rgba8 v, Color tint) { return (v.ToColor() * tint).ToRgba8(); }

}  // namespace engine
