/*
 * Runs the UI's share of a frame: pointer routing in one step, layout and drawing in another.
 * Prepare() sorts the shown root canvases and walks each into a frame of items, unless
 * PreparedStands() finds that the last walk still holds; raycasts and Draw() both read those
 * frames. Draw() has them made into a vertex list and sends one draw call a batch. Fonts and
 * sprites made here share one atlas, which is uploaded before the batches go out.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cstring>

#include "engine/assets/AssetFolder.h"
#include "engine/assets/FontFiles.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/ShapePainter.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/SpriteBake.h"
#include "engine/ui/UiDrawable.h"
#include "engine/ui/internal/CanvasItems.h"
#include "engine/ui/internal/PointerRouter.h"
#include "engine/ui/internal/UiDraw.h"

namespace engine {

UiSystem::UiSystem(Scene& scene)
    : scene_(scene),
      atlas_(std::make_shared<SpriteAtlas>()),
      router_(std::make_unique<PointerRouter>(*this)),
      drawBuilder_(std::make_unique<UiDrawBuilder>()) {
  scene.System<Input>();
  scene.AddStep(FramePhase::UiPointer, this);
  scene.AddStep(FramePhase::Overlay, this);
}

UiSystem::~UiSystem() = default;

void UiSystem::Step(FramePhase phase) {
  // Cleared on both sides of the step, so RaycastThisPhase() takes no Prepare() from before this
  // phase and leaves none to what follows.
  prepared_ = false;
  if (phase == FramePhase::UiPointer) {
    router_->Step(scene_.System<Input>());
  } else if (phase == FramePhase::Overlay) {
    Prepare();
    Draw();
  }
  prepared_ = false;
}

std::shared_ptr<Font> UiSystem::InterfaceFont(FontFace face) {
  const FontFileSearch& search = ProgramFont(face);
  if (!search.found) {
    auto it = fonts_.find(FontFileName(face));
    if (it != fonts_.end()) return it->second;
    log::Error("UI: {}; texts in this font draw nothing", search.Error());
    fonts_.emplace(FontFileName(face), nullptr);
    return nullptr;
  }
  // The bake is the build's, made from the data folder's copy: it serves the system's file
  // when that is the same font (the bake checks).
  const std::filesystem::path bake =
      AssetFolder() / "fonts" /
      std::filesystem::path(FontFileName(face)).replace_extension(".glyphs");
  return LoadFont(search.file.string(), bake.string());
}

std::shared_ptr<Font> UiSystem::defaultFont() { return InterfaceFont(FontFace::Regular); }

std::shared_ptr<Font> UiSystem::LoadFont(const std::string& path, const std::string& bakePath) {
  // The path alone is the key: a second call with another bake gets the first font, and a failed
  // load is kept as null, not tried or logged again.
  auto it = fonts_.find(path);
  if (it != fonts_.end()) return it->second;
  std::string error;
  std::shared_ptr<Font> font = Font::Load(path, atlas_, &error, bakePath);
  if (!font) log::Error("UI: {}; texts in this font draw nothing", error);
  fonts_.emplace(path, font);
  return font;
}

Sprite UiSystem::CreateSprite(int width, int height,
                              const std::function<void(ShapePainter&)>& paint, Vec4 border) {
  return PlaceSprite(width, height, border, [&](Pixmap& atlas, IntRect r) {
    ShapePainter painter(atlas, r);
    if (paint) paint(painter);
  });
}

Sprite UiSystem::CreateSprite(const SpriteRecipe& recipe, const SpriteBake* bake) {
  const Pixmap* baked = bake ? bake->Find(recipe.name, recipe.width, recipe.height) : nullptr;
  if (!baked) return CreateSprite(recipe.width, recipe.height, recipe.paint, recipe.border);
  return PlaceSprite(recipe.width, recipe.height, recipe.border, [&](Pixmap& atlas, IntRect r) {
    // The baked pixels lie packed at four bytes each, while an atlas row goes on past the sprite,
    // so rows are copied singly: at width 10 a row is 40 bytes and baked row 3 starts at 120.
    const size_t row = static_cast<size_t>(r.width) * 4;
    for (int y = 0; y < r.height; ++y) {
      std::memcpy(PixelAt(atlas, r.x, r.y + y), &baked->pixels[y * row], row);
    }
  });
}

Sprite UiSystem::PlaceSprite(int width, int height, Vec4 border,
                             const std::function<void(Pixmap&, IntRect)>& fill) {
  std::optional<IntRect> r = atlas_->Allocate(width, height);
  if (!r) {
    log::Error("UI: no room in the sprite atlas for a {} x {} sprite", width, height);
    // With no room, the atlas's white sprite stands in: `fill` is not run and the border asked for
    // is dropped.
    return atlas_->white();
  }
  fill(atlas_->pixels(), *r);
  atlas_->Changed();
  Sprite s;
  s.texture = atlas_->texture();
  s.rect = *r;
  s.border = border;
  return s;
}

// Holds a handle, and Prepare() drops those whose canvas is gone. Register a canvas once, as a
// second handle would draw it twice.
void UiSystem::Register(Canvas* canvas) { canvases_.emplace_back(canvas); }

std::vector<Canvas*> UiSystem::ShownRootCanvases() const {
  std::vector<Canvas*> out;
  for (const Handle<Canvas>& h : canvases_) {
    Canvas* c = h.Get();
    if (c && c->takesPart() && c->isRootCanvas()) out.push_back(c);
  }
  // Stable, so equal orders stay as registered: A, B and C with orders 5, 0 and 5 come out as B,
  // A, C, and C is drawn last and asked first by raycasts.
  std::stable_sort(out.begin(), out.end(),
                   [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; });
  return out;
}

void UiSystem::Prepare() {
  prepared_ = true;
  if (PreparedStands()) return;
  // Stays set until Draw(): the pointer phase may do the walk and the overlay's Prepare() then
  // find it standing, yet the draw builder must still hear that the items were replaced.
  walked_ = true;
  std::erase_if(canvases_, [](const Handle<Canvas>& h) { return !h; });
  std::vector<Canvas*> shown = ShownRootCanvases();
  frames_.resize(shown.size());
  PreparedFrom& from = preparedFrom_;
  from.canvases.resize(shown.size());
  from.sortOrders.resize(shown.size());
  from.references.resize(shown.size());
  for (size_t i = 0; i < shown.size(); ++i) {
    PrepareCanvas(*shown[i], kinds_, frames_[i]);
    if (from.canvases[i].Get() != shown[i]) from.canvases[i].Reset(shown[i]);
    from.sortOrders[i] = shown[i]->sortOrder;
    from.references[i] = shown[i]->referenceResolution;
  }
  from.screenWidth = scene_.application().screenWidth;
  from.screenHeight = scene_.application().screenHeight;
  // After the walks: the layout may have written placements and offsets, never the rest.
  from.hierarchyEpoch = scene_.hierarchyEpoch();
  from.switchEpoch = scene_.switchEpoch();
  from.layoutEpoch = scene_.layoutEpoch();
}

bool UiSystem::PreparedStands() const {
  const PreparedFrom& from = preparedFrom_;
  // The tree, the components and their switches decide which canvases are shown and which
  // objects and graphics their walks reach; the rects' inputs other than offsets their sizes.
  if (from.hierarchyEpoch != scene_.hierarchyEpoch() || from.switchEpoch != scene_.switchEpoch() ||
      from.layoutEpoch != scene_.layoutEpoch()) {
    return false;
  }
  // Sort orders and reference resolutions are plain fields, so they are compared; a canvas's
  // size follows the window's and its reference resolution.
  const Application& app = scene_.application();
  if (app.screenWidth != from.screenWidth || app.screenHeight != from.screenHeight) return false;
  for (size_t i = 0; i < frames_.size(); ++i) {
    const Canvas* canvas = from.canvases[i].Get();
    if (canvas != frames_[i].canvas || canvas->sortOrder != from.sortOrders[i] ||
        canvas->referenceResolution != from.references[i]) {
      return false;
    }
  }
  // The tree stands, so every watched object is still there.
  for (const CanvasFrame& f : frames_) {
    if (!SamePlacements(f)) return false;
  }
  return true;
}

UiRaycastHit UiSystem::Raycast(Vec2 screen) {
  Prepare();
  return RaycastPrepared(screen);
}

UiRaycastHit UiSystem::RaycastThisPhase(Vec2 screen) {
  // Later calls in the phase reuse the first Prepare(), so a widget moved since is hit where it
  // was; Raycast() checks again each time.
  if (!prepared_) Prepare();
  return RaycastPrepared(screen);
}

UiRaycastHit UiSystem::RaycastPrepared(Vec2 screen) const {
  for (auto frame = frames_.rbegin(); frame != frames_.rend(); ++frame) {
    Canvas* canvas = frame->canvas;
    // Routing may have hidden a canvas or widget since the layout pass.
    if (!canvas->takesPart()) continue;
    Vec2 p = canvas->ScreenToCanvas(screen);
    for (auto item = frame->items.rbegin(); item != frame->items.rend(); ++item) {
      UiDrawable* g = item->drawable;
      if (!g->takesPointer || !g->takesPart()) continue;
      if (item->clipped && !item->clip.Contains(p)) continue;
      // The clip is in canvas space but the rect is in the item's own, hence the inverse: if the
      // matrix doubles and then shifts x by 100, canvas point (130, 10) is local (15, 5). The rect
      // counts, not the mesh, so a widget without quads still takes the pointer.
      Vec2 local(glm::inverse(item->matrix) * Vec4(p, 0.0f, 1.0f));
      if (item->rect.Contains(local)) return {g, canvas};
    }
  }
  return {};
}

void UiSystem::Draw() {
  // The list has to persist between frames, since Build() may leave it as it is or rewrite just
  // the changed quads.
  drawBuilder_->Build(frames_, !walked_, drawList_);
  walked_ = false;
  if (drawList_.batches.empty()) return;
  // Comes after Build(), whose text meshes may bake new glyphs into the atlas.
  atlas_->Upload();
  if (!material_) {
    material_ = std::make_unique<Material>(ShaderLibrary::Get("Widget/Batched"));
    material_->blend = BlendMode::AlphaBlend;
  }
  std::span<const StreamVertex> vertices(drawList_.vertices);
  std::span<const uint32_t> indices(drawList_.indices);
  for (const UiDrawBatch& b : drawList_.batches) {
    Draw2DOptions options;
    options.texture = b.texture.get();
    options.material = material_.get();
    options.blend = BlendMode::AlphaBlend;
    options.clip = b.clip;
    // A batch's indices count from its own first vertex, so the vertex span must start there: with
    // firstVertex 40, index 0 is vertex 40.
    Graphics::DrawTriangles2D(vertices.subspan(b.firstVertex, b.vertexCount),
                              indices.subspan(b.firstIndex, b.indexCount), options);
  }
}

}  // namespace engine
