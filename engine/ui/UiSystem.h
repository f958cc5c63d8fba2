#pragma once
// The scene's UI: its canvases, their layout, the pointer routing and the drawing, plus the
// resources widgets share (the sprite atlas and the fonts).
//  - UiPointer phase: the top-most shown canvas gets the pointer (laid out first when a press,
//    release or wheel needs to find what is under it); a press that lands on a widget is
//    consumed (Input::ConsumePointer) so the colliders never see it.
//  - Overlay phase: layout again, then every shown root canvas, in sort order, into one draw
//    list, drawn through the graphics device (see UiDrawList.h).
// Hidden canvases are laid out when they are shown; until then UiRect::rect() still
// answers, computed on demand.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/FontFiles.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneSystem.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/internal/CanvasItems.h"
#include "engine/ui/internal/UiDrawList.h"

namespace engine {

class Canvas;
class Font;
class UiDrawable;
class Material;
class PointerRouter;
class Scene;
class ShapePainter;
class SpriteAtlas;
class SpriteBake;
class UiDrawBuilder;
struct SpriteRecipe;

struct UiRaycastHit {
  UiDrawable* drawable = nullptr;  // nullptr: nothing of the UI under that point
  Canvas* canvas = nullptr;        // the root canvas it belongs to
};

class UiSystem : public SceneSystem {
 public:
  explicit UiSystem(Scene& scene);
  ~UiSystem() override;
  void Step(FramePhase phase) override;

  // Shared resources.
  const std::shared_ptr<SpriteAtlas>& atlas() const { return atlas_; }
  // The interface font's face where ProgramFont found it, with the build's glyph bake from the
  // data folder; nullptr (logged once) if it is missing.
  std::shared_ptr<Font> InterfaceFont(FontFace face);
  // InterfaceFont(FontFace::Regular).
  std::shared_ptr<Font> defaultFont();
  // A font by file path, loaded once; nullptr (logged once per path) on failure. Its bake is
  // read from `bakePath`, by default beside it.
  std::shared_ptr<Font> LoadFont(const std::string& path, const std::string& bakePath = {});
  // A w x h pixel sprite in the atlas, drawn by `paint`; `border` for sliced images.
  Sprite CreateSprite(int width, int height, const std::function<void(ShapePainter&)>& paint,
                      Vec4 border = Vec4(0.0f));
  // The recipe's picture: copied from `bake` when it holds it at that size, else painted.
  Sprite CreateSprite(const SpriteRecipe& recipe, const SpriteBake* bake);

  // Canvases register themselves when created.
  void Register(Canvas* canvas);
  // Shown root canvases in drawing order (ascending sort order, then creation order).
  std::vector<Canvas*> ShownRootCanvases() const;
  // The top-most widget that takes the pointer at a screen position, laid out now.
  UiRaycastHit Raycast(Vec2 screen);
  // The same, laying out only once a phase (for the pointer routing).
  UiRaycastHit RaycastThisPhase(Vec2 screen);

  // What the last Overlay phase drew.
  const UiDrawList& drawList() const { return drawList_; }

 private:
  // Lays out the shown canvases and lists their graphics, in drawing order.
  void Prepare();
  // Whether last Prepare's lists stand: the same canvases shown in the same order and size,
  // and nothing they were made from changed.
  bool PreparedStands() const;
  UiRaycastHit RaycastPrepared(Vec2 screen) const;
  // A region of the atlas for a sprite, filled by `fill`.
  Sprite PlaceSprite(int width, int height, Vec4 border,
                     const std::function<void(Pixmap&, IntRect)>& fill);
  void Draw();

  Scene& scene_;
  std::vector<Handle<Canvas>> canvases_;
  std::shared_ptr<SpriteAtlas> atlas_;
  std::unordered_map<std::string, std::shared_ptr<Font>> fonts_;  // null: failed to load
  std::unique_ptr<PointerRouter> router_;
  std::unique_ptr<Material> material_;  // the "Widget/Batched" shader
  std::vector<CanvasFrame> frames_;
  bool prepared_ = false;  // frames_ is this phase's
  // What frames_ were made from besides the objects' versions they watch.
  struct PreparedFrom {
    unsigned long hierarchyEpoch = 0, switchEpoch = 0, layoutEpoch = 0;  // 0: nothing kept
    std::vector<Handle<Canvas>> canvases;                                // frames_' canvases, alive
    std::vector<int> sortOrders;
    // A canvas's size and scale follow from these alone.
    std::vector<Vec2> references;
    int screenWidth = 0, screenHeight = 0;
  };
  PreparedFrom preparedFrom_;
  bool walked_ = true;  // frames_ were made again since the last Draw
  ComponentKinds kinds_;
  UiDrawList drawList_;
  std::unique_ptr<UiDrawBuilder> drawBuilder_;
};

}  // namespace engine
