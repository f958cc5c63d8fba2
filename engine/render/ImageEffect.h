#pragma once
// A full-screen image effect: a component on a camera's object. After the camera has drawn
// its image, each enabled effect on that object, in component order, gets the image so far
// as `source` and draws the result into `target` (nullptr: the screen) — usually with one
// Graphics::DrawFullScreen, plain (a copy) or through a material. An effect that has nothing to do
// must still copy, or the image is lost.
#include "engine/core/Component.h"

namespace engine {

class RenderTarget;

class ImageEffect : public Component {
 public:
  virtual void ApplyImageEffect(RenderTarget& source, RenderTarget* target) = 0;
};

}  // namespace engine
