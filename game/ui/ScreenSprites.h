#pragma once
// The pictures of the four screens, drawn in code into the scene's sprite atlas. Frames and
// bars are white so that each widget tints them; icons carry their own colours. The build
// paints them once into the assets (flightline_bake), so a start only copies them.
#include <vector>

#include "engine/ui/Color.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteBake.h"

namespace engine {
class Assets;
class UiSystem;
}  // namespace engine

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
constexpr engine::Color kDim = engine::Color::Hex(0x858EB2);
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
  engine::Sprite bulb;    // the hint
  engine::Sprite cog;     // the settings
  engine::Sprite watch;   // watching a kept clear (an eye)

  // The bake under the assets folder; without one (a warning) the pictures are painted.
  static constexpr const char* kBakePath = "ui/ScreenSprites";
  static ScreenSprites Create(engine::UiSystem& ui, engine::Assets& resources);
  // From `bake` where it holds a picture, painted where not (or with no bake at all).
  static ScreenSprites Create(engine::UiSystem& ui, const engine::SpriteBake* bake);
  // Every picture in the order it goes into the atlas: what the bake holds.
  static std::vector<engine::SpriteRecipe> Recipes();
};

}  // namespace game
