#pragma once
// Small builders for the screens' widgets in the game's look: glowing framed buttons with an
// icon and a caption, captions in the bold font, plain images. Positions are canvas units at
// the 720 x 1280 reference resolution. Captions and buttons show their text in the player's
// language (mark it with Tr, game/lang/Tr.h) and shrink or wrap it to fit their box.
#include <memory>
#include <string>

#include "engine/math/Math.h"
#include "engine/ui/Color.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextLayout.h"
#include "game/ui/ScreenSprites.h"

namespace engine {
class Button;
class Font;
class Image;
class UiRect;
class Scene;
class SceneObject;
class Text;
}  // namespace engine

namespace game {

// Where an element hangs on its parent, as fractions of the parent's rect: the middle of its
// top edge, its centre, the middle of its bottom edge. Also used as pivots.
namespace anchor {
inline constexpr engine::Vec2 kTop{0.5f, 1.0f};
inline constexpr engine::Vec2 kCentre{0.5f, 0.5f};
inline constexpr engine::Vec2 kBottom{0.5f, 0.0f};
}  // namespace anchor

// The least a finger's target measures, in canvas units: 44 CSS pixels on a phone 360 pixels
// wide, where the 720-unit-wide canvas draws at half a pixel a unit.
inline constexpr float kLeastTouchUnits = 88.0f;

struct ScreenKit {
  engine::Scene& scene;
  ScreenSprites sprites;
  std::shared_ptr<engine::Font> bold;

  explicit ScreenKit(engine::Scene& s);

  // An empty rect at `anchor` (a fraction of the parent) with the given pivot, size and offset.
  engine::UiRect* Rect(const std::string& name, engine::SceneObject* parent, engine::Vec2 anchor,
                       engine::Vec2 size, engine::Vec2 position,
                       engine::Vec2 pivot = engine::Vec2(0.5f));
  // An image that never takes the pointer, centred at `position` from the parent's `anchor`.
  engine::Image* Picture(const std::string& name, engine::SceneObject* parent,
                         const engine::Sprite& sprite, engine::Color color, engine::Vec2 anchor,
                         engine::Vec2 size, engine::Vec2 position);
  // An unseen target around a control drawn smaller than a finger (kLeastTouchUnits square at
  // least, or `size`): a press on it goes to the control.
  void TouchArea(engine::SceneObject* control, engine::Vec2 size = engine::Vec2(kLeastTouchUnits));
  // A full-size plain image: backdrops.
  engine::Image* Backdrop(const std::string& name, engine::SceneObject* parent, engine::Color color,
                          bool takesPointer);
  engine::Text* Caption(const std::string& name, engine::SceneObject* parent,
                        const std::string& text, float fontSize, engine::Color color,
                        engine::Vec2 anchor, engine::Vec2 size, engine::Vec2 position,
                        engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
  // A glowing frame tinted `color`, with an optional icon at its left (or centred when the
  // caption is empty) and a caption in the bold font.
  engine::Button* FrameButton(const std::string& name, engine::SceneObject* parent,
                              const std::string& caption, const engine::Sprite& icon,
                              engine::Color color, engine::Vec2 anchor, engine::Vec2 size,
                              engine::Vec2 position, float fontSize = 44.0f);
  // A menu screen's header: its title across the top, the back arrow `backButton` at the top
  // left and the divider under them.
  void Header(engine::SceneObject* screen, const std::string& title, const std::string& backButton,
              engine::Vec2 titleSize = engine::Vec2(420, 80),
              engine::Vec2 titleAt = engine::Vec2(0, -86));
};

}  // namespace game
