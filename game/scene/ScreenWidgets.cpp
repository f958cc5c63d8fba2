/*
 * Builds the widgets that the screens are made of, each by creating an engine element under a
 * parent, placing it and giving it the game's look. Frame buttons and headers are put together
 * from the simpler pieces, so a change to Picture or Caption shows in them too. Non-empty texts
 * are handed to the Language system, which shows them on the element. The sprites and the bold
 * font are fetched once, when the kit is constructed, and shared by the widgets it makes.
 */
#include "game/scene/ScreenWidgets.h"

#include "engine/assets/Assets.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "game/lang/Language.h"

namespace game {

using engine::Vec2;

// The scene must already have its UI, asset and language systems. The font pointer may be null;
// the widgets then keep the font they were created with.
ScreenKit::ScreenKit(engine::Scene& s)
    : scene(s),
      sprites(ScreenSprites::Create(s.System<engine::UiSystem>(), s.System<engine::Assets>())),
      bold(s.System<engine::UiSystem>().InterfaceFont(engine::FontFace::Bold)) {}

engine::UiRect* ScreenKit::Rect(const std::string& name, engine::SceneObject* parent, Vec2 anchor,
                                Vec2 size, Vec2 position, Vec2 pivot) {
  engine::UiRect* rt = engine::CreateRect(scene, name, parent);
  // Place wants the pivot second, whereas Rect takes it last. Both are plain vectors, so the
  // compiler would not notice a swap.
  rt->Place(anchor, pivot, size, position);
  return rt;
}

engine::Image* ScreenKit::Picture(const std::string& name, engine::SceneObject* parent,
                                  const engine::Sprite& sprite, engine::Color color, Vec2 anchor,
                                  Vec2 size, Vec2 position) {
  engine::Image* img = engine::CreateImage(scene, name, parent, color, sprite);
  img->uiRect()->Place(anchor, Vec2(0.5f), size, position);
  // Decoration must not swallow presses meant for what lies under it. A caller that wants a
  // blocking panel sets this back to true afterwards.
  img->takesPointer = false;
  return img;
}

void ScreenKit::TouchArea(engine::SceneObject* control, Vec2 size) {
  // The area is a child of the control with a clear colour, so it widens the target without
  // changing the look.
  engine::Image* area = engine::CreateImage(scene, "touchArea", control, engine::Color::Clear());
  area->uiRect()->Place(Vec2(0.5f), Vec2(0.5f), size, Vec2(0.0f));
  area->takesPointer = true;
  area->object().MoveToFirst();  // under the control's own pictures
}

engine::Image* ScreenKit::Backdrop(const std::string& name, engine::SceneObject* parent,
                                   engine::Color color, bool takesPointer) {
  engine::Image* img = engine::CreateImage(scene, name, parent, color);
  img->uiRect()->Stretch();
  img->takesPointer = takesPointer;
  return img;
}

engine::Text* ScreenKit::Caption(const std::string& name, engine::SceneObject* parent,
                                 const std::string& text, float fontSize, engine::Color color,
                                 Vec2 anchor, Vec2 size, Vec2 position,
                                 engine::TextAnchor alignment) {
  engine::Text* t = engine::CreateText(scene, name, parent, text, fontSize, alignment);
  t->uiRect()->Place(anchor, Vec2(0.5f), size, position);
  t->SetFit(engine::TextFit::ShrinkOrWrap);
  // Captions created empty are not registered with Language here; whoever fills them later has to
  // see to their language.
  if (!text.empty()) scene.System<Language>().Show(*t, text);
  t->SetColor(color);
  if (bold) t->SetFont(bold);
  t->takesPointer = false;
  return t;
}

engine::Button* ScreenKit::FrameButton(const std::string& name, engine::SceneObject* parent,
                                       const std::string& caption, const engine::Sprite& icon,
                                       engine::Color color, Vec2 anchor, Vec2 size, Vec2 position,
                                       float fontSize) {
  engine::Button* b =
      engine::CreateButton(scene, name, parent, caption, sprites.filledFrame, color);
  // The frame image sits on the button's own object, so placing it places the whole button. This
  // and the "Text" child below are used without a null check and rely on CreateButton making both.
  engine::Image* frame = b->object().Find<engine::Image>();
  frame->uiRect()->Place(anchor, Vec2(0.5f), size, position);
  frame->SetBorderScale(0.75f);
  // The label the builder made: the caption in the bold font, right of the icon if any.
  engine::Text* label = b->object().FindChild("Text")->Find<engine::Text>();
  label->SetFontSize(fontSize);
  label->SetColor(palette::kText);
  label->SetFit(engine::TextFit::ShrinkOrWrap);
  if (!caption.empty()) scene.System<Language>().Show(*label, caption);
  if (bold) label->SetFont(bold);
  if (icon.valid()) {
    // The icon takes 62% of the height up to 80 units: a height of 104 gives 64.48, and 132 would
    // give 81.84 and is held at 80.
    float iconSize = std::min(size.y * 0.62f, 80.0f);
    bool alone = caption.empty();
    // With a caption the icon starts 26 units from the left edge. For a 440 x 132 button that is
    // -220 + 26 + 40 = -154.
    Vec2 at = alone ? Vec2(0.0f) : Vec2(-size.x * 0.5f + 26.0f + iconSize * 0.5f, 0.0f);
    Picture("icon", &b->object(), icon, color, Vec2(0.5f), Vec2(iconSize), at);
    // The label gives up the icon's width and margin: at 440 wide with an 80 unit icon it loses
    // 106 on the left and 26 on the right, leaving 308 for the text.
    if (!alone) label->uiRect()->Stretch({26.0f + iconSize, 0.0f, 26.0f, 0.0f});
  }
  return b;
}

void ScreenKit::Header(engine::SceneObject* screen, const std::string& title,
                       const std::string& backButton, Vec2 titleSize, Vec2 titleAt) {
  Caption("txt_title", screen, title, 54.0f, palette::kCyan, anchor::kTop, titleSize, titleAt);
  // Anchored to the top left corner, the button ends 128 units in. On a 720 wide canvas the
  // default title starts at 150, so the two stay apart.
  FrameButton(backButton, screen, "", sprites.arrowLeft, palette::kMagenta, Vec2(0.0f, 1.0f),
              Vec2(104, 104), Vec2(76, -86));
  Picture("divider", screen, sprites.bar, engine::Color::Hex(0x2CF0FF, 0.5f), anchor::kTop,
          Vec2(660, 4), Vec2(0, -166));
}

}  // namespace game
