#pragma once
// The pictures of the desktop stand-in's video, drawn in code into the scene's sprite atlas
// the first time a video is shown, then kept for every later one.
#include <memory>

#include "engine/ui/Sprite.h"

namespace engine {

class UiSystem;

struct DesktopVideoSprites {
  // The clip.
  Sprite skyDawn;  // vertical gradients, cross-faded as the sun climbs
  Sprite skyDay;
  Sprite sun;    // a glowing disc
  Sprite cloud;  // white, tinted per cloud
  Sprite hills;  // a white silhouette, tinted per layer; tiles side by side
  Sprite plane;  // a paper plane pointing along +x
  Sprite dot;    // a soft dot: the plane's trail and the stars
  // The player's controls around it.
  Sprite close;  // a round close button with a cross
  Sprite badge;  // a rounded label, sliced
  Sprite bar;    // the progress bar, sliced
  Sprite check;  // the end card's "reward earned" mark

  static std::shared_ptr<DesktopVideoSprites> Create(UiSystem& ui);
};

}  // namespace engine
