#pragma once
// Builders for the usual widget hierarchies, so scenes, tools and tests make them the same way.
// Each returns the new widget; its object has a UiRect (100 x 100, centred) to adjust.
#include <string>

#include "engine/ui/Color.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextLayout.h"

namespace engine {

class Button;
class Canvas;
class Image;
class UiRect;
class Scene;
class SceneObject;
class ScrollView;
class Slider;
class Text;

// An empty object with a rect.
UiRect* CreateRect(Scene& scene, std::string name, SceneObject* parent);
Canvas* CreateCanvas(Scene& scene, std::string name, SceneObject* parent = nullptr,
                     int sortOrder = 0);
Image* CreateImage(Scene& scene, std::string name, SceneObject* parent,
                   Color color = Color::White(), Sprite sprite = {});
Text* CreateText(Scene& scene, std::string name, SceneObject* parent, std::string text,
                 float fontSize = 32.0f, TextAnchor alignment = TextAnchor::MiddleCenter);
// An image (sliced when the sprite has a border) with a centred, stretched child "Text".
Button* CreateButton(Scene& scene, std::string name, SceneObject* parent, std::string label,
                     Sprite background = {}, Color color = Color::White());
// "Background" image, "Fill Area" with its "Fill" image; the value starts at 0.
Slider* CreateSlider(Scene& scene, std::string name, SceneObject* parent,
                     Color background = Color::Hex(0x333333), Color fill = Color::White());
// The scroll view's own image (the drag surface), "Viewport" (clipping, stretched) and
// "Content" (full width, top-anchored, pivot at its top centre); vertical, elastic.
ScrollView* CreateScrollView(Scene& scene, std::string name, SceneObject* parent,
                             Color background = Color::Clear());

}  // namespace engine
