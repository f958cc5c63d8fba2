#pragma once
// The pictures of the four screens, drawn in code into the scene's sprite atlas. Frames and
// bars are white so that each widget tints them; icons carry their own colours.
#include "engine/ui/Color.h"
#include "engine/ui/Sprite.h"

namespace engine {
class UiSystem;
}

namespace game {

// The neon palette shared by the screens (it matches the glowing targets of the field).
namespace palette {
constexpr engine::Color kNight = engine::Color::Hex(0x070A16);  // behind everything
constexpr engine::Color kPanel = engine::Color::Hex(0x10162C);
constexpr engine::Color kCyan = engine::Color::Hex(0x2CF0FF);
constexpr engine::Color kMagenta = engine::Color::Hex(0xFF3FD0);
constexpr engine::Color kGold = engine::Color::Hex(0xFFD447);
constexpr engine::Color kGreen = engine::Color::Hex(0x5CFF9D);
constexpr engine::Color kRed = engine::Color::Hex(0xFF4D6A);
constexpr engine::Color kDim = engine::Color::Hex(0x5A6488);
constexpr engine::Color kText = engine::Color::Hex(0xE8F4FF);
}  // namespace palette

struct ScreenSprites {
  // White, sliced: a glowing outlined frame, and the same with a soft inner fill.
  engine::Sprite frame;
  engine::Sprite filledFrame;
  engine::Sprite bar;      // a rounded bar (time bar, link bars), sliced
  engine::Sprite softDot;  // a blurred dot: glows and particles
  // Icons in their own colours.
  engine::Sprite soundOn;
  engine::Sprite soundOff;
  engine::Sprite starFull;
  engine::Sprite starEmpty;  // an outline, white
  engine::Sprite starBig;    // the result screen's star, with its halo
  engine::Sprite starSpark;  // one particle of the star burst (white)
  engine::Sprite lock;
  engine::Sprite hand;
  engine::Sprite arrowRight;  // next level
  engine::Sprite arrowLeft;   // back
  engine::Sprite restart;
  engine::Sprite home;
  engine::Sprite video;   // next level by watching a video
  engine::Sprite levels;  // the stage list

  static ScreenSprites Create(engine::UiSystem& ui);
};

}  // namespace game
