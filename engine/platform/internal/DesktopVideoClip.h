#pragma once
// The desktop stand-in's video: a short animated clip drawn with the UI. A paper plane loops
// over rolling hills while the sun comes up, clouds drift and the hills scroll at two depths;
// two captions come and go, and a closing card ends it. Shown at any moment by Show(t).
#include <vector>

#include "engine/core/Handle.h"
#include "engine/platform/DesktopVideoSprites.h"

namespace engine {

class Image;
class UiRect;
class Scene;
class SceneObject;
class Text;

class DesktopVideoClip {
 public:
  // Builds the picture under `parent`, stretched over it.
  void Build(Scene& scene, SceneObject* parent, const DesktopVideoSprites& sprites);
  // Poses everything `t` seconds into a clip `length` seconds long.
  void Show(float t, float length);

 private:
  struct Caption {
    Handle<Text> text;
    float from, to;       // fractions of the clip
    Handle<Image> plate;  // a dark band under it where it crosses the sky, or none
  };
  Handle<Image> skyDay_, sun_;
  std::vector<Handle<Image>> stars_, clouds_, farHills_, nearHills_, trail_;
  Handle<Image> plane_;
  std::vector<Caption> captions_;
  Handle<UiRect> endTitle_;
};

}  // namespace engine
