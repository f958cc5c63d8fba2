/*
 * Assembles widgets from scene objects and components. Each builder starts from CreateRect,
 * directly or through CreateImage, adds its components to that object and hangs the inner parts
 * below it as children. Handles such as targetGraphic, fillRect and content are then pointed at
 * those parts, which ties the widget to its hierarchy. The caller gets a plain pointer to the
 * component and places it through its object's rect.
 */
#include "engine/ui/UiBuild.h"

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"

namespace engine {

UiRect* CreateRect(Scene& scene, std::string name, SceneObject* parent) {
  return scene.CreateObject(std::move(name), parent)->Add<UiRect>();
}

Canvas* CreateCanvas(Scene& scene, std::string name, SceneObject* parent, int sortOrder) {
  UiRect* rt = CreateRect(scene, std::move(name), parent);
  Canvas* c = rt->object().Add<Canvas>();
  c->sortOrder = sortOrder;
  return c;
}

Image* CreateImage(Scene& scene, std::string name, SceneObject* parent, Color color,
                   Sprite sprite) {
  UiRect* rt = CreateRect(scene, std::move(name), parent);
  Image* img = rt->object().Add<Image>();
  img->SetColor(color);
  if (sprite.valid()) {
    // The border is read before the sprite is moved away on the next line. Without a valid sprite,
    // both type and sprite stay as the new image has them.
    if (sprite.border != Vec4(0.0f)) img->SetType(Image::Type::Sliced);
    img->SetSprite(std::move(sprite));
  }
  return img;
}

Text* CreateText(Scene& scene, std::string name, SceneObject* parent, std::string text,
                 float fontSize, TextAnchor alignment) {
  UiRect* rt = CreateRect(scene, std::move(name), parent);
  Text* t = rt->object().Add<Text>();
  t->SetText(std::move(text));
  t->SetFontSize(fontSize);
  t->SetAlignment(alignment);
  return t;
}

Button* CreateButton(Scene& scene, std::string name, SceneObject* parent, std::string label,
                     Sprite background, Color color) {
  Image* img = CreateImage(scene, std::move(name), parent, color, std::move(background));
  Button* b = img->object().Add<Button>();
  b->targetGraphic.Reset(img);
  Text* t = CreateText(scene, "Text", &img->object(), std::move(label));
  // The label fills the button, so the default MiddleCenter alignment of CreateText centres it
  // there.
  t->uiRect()->Stretch();
  // The label covers the image, so it is kept from taking pointer events meant for the button.
  t->takesPointer = false;
  return b;
}

Slider* CreateSlider(Scene& scene, std::string name, SceneObject* parent, Color background,
                     Color fill) {
  UiRect* rt = CreateRect(scene, std::move(name), parent);
  rt->SetExtraSize({400.0f, 40.0f});
  SceneObject& root = rt->object();
  Image* back = CreateImage(scene, "Background", &root, background);
  back->uiRect()->Stretch();
  UiRect* area = CreateRect(scene, "Fill Area", &root);
  // The area spans the whole slider and is the parent the fill is measured against, so insetting
  // it insets the fill's full range.
  area->Stretch();
  Image* fillImage = CreateImage(scene, "Fill", &area->object(), fill);
  fillImage->uiRect()->Stretch();
  // The fill lies over the background, which is the slider's target graphic, and must not take its
  // pointer events.
  fillImage->takesPointer = false;
  Slider* s = root.Add<Slider>();
  s->targetGraphic.Reset(back);
  s->fillRect.Reset(fillImage->uiRect());
  // Set once fillRect is known, because the fill was stretched over the whole area above and has
  // to show 0. The silent form calls no listeners.
  s->SetValueSilently(0.0f);
  return s;
}

ScrollView* CreateScrollView(Scene& scene, std::string name, SceneObject* parent,
                             Color background) {
  Image* surface = CreateImage(scene, std::move(name), parent, background);
  SceneObject& root = surface->object();
  UiRect* view = CreateRect(scene, "Viewport", &root);
  view->Stretch();
  view->object().Add<RectMask>();
  UiRect* content = CreateRect(scene, "Content", &view->object());
  // Both anchors lie on the viewport's top edge, from its left to its right. The extra size
  // therefore adds nothing to the width and is the whole height, 1000 units. With the pivot at the
  // top, a change of height moves the bottom edge and leaves the top in place.
  content->SetAnchorLow({0.0f, 1.0f});
  content->SetAnchorHigh({1.0f, 1.0f});
  content->SetPivot({0.5f, 1.0f});
  content->SetExtraSize({0.0f, 1000.0f});
  ScrollView* s = root.Add<ScrollView>();
  s->viewport.Reset(view);
  s->content.Reset(content);
  return s;
}

}  // namespace engine
