#include "engine/ui/UiSystem.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasItems.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ShapePainter.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/UiDraw.h"

namespace engine {

namespace {
constexpr const char* kDefaultFont = FLIGHTLINE_ASSET_DIR "/fonts/DejaVuSans.ttf";
}

UiSystem::UiSystem(Scene& scene)
    : scene_(scene),
      atlas_(std::make_shared<SpriteAtlas>()),
      router_(std::make_unique<PointerRouter>(*this)) {
  scene.System<Input>();
  scene.AddStep(FramePhase::UiPointer, this);
  scene.AddStep(FramePhase::Overlay, this);
}

UiSystem::~UiSystem() = default;

void UiSystem::Step(FramePhase phase) {
  if (phase == FramePhase::UiPointer) {
    UpdateLayout();
    router_->Step(scene_.System<Input>());
  } else if (phase == FramePhase::Overlay) {
    UpdateLayout();
    Draw();
  }
}

std::shared_ptr<Font> UiSystem::defaultFont() { return LoadFont(kDefaultFont); }

std::shared_ptr<Font> UiSystem::LoadFont(const std::string& path) {
  auto it = fonts_.find(path);
  if (it != fonts_.end()) return it->second;
  std::string error;
  std::shared_ptr<Font> font = Font::Load(path, atlas_, &error);
  if (!font) log::Error("UI: {}; texts in this font draw nothing", error);
  fonts_.emplace(path, font);
  return font;
}

Sprite UiSystem::CreateSprite(int width, int height,
                              const std::function<void(ShapePainter&)>& paint, Vec4 border) {
  std::optional<IntRect> r = atlas_->Allocate(width, height);
  if (!r) {
    log::Error("UI: no room in the sprite atlas for a {} x {} sprite", width, height);
    return atlas_->white();
  }
  ShapePainter painter(*atlas_->texture(), *r);
  if (paint) paint(painter);
  Sprite s;
  s.texture = atlas_->texture();
  s.rect = *r;
  s.border = border;
  return s;
}

void UiSystem::Register(Canvas* canvas) { canvases_.emplace_back(canvas); }

std::vector<Canvas*> UiSystem::ShownRootCanvases() const {
  std::vector<Canvas*> out;
  for (const Handle<Canvas>& h : canvases_) {
    Canvas* c = h.Get();
    if (c && c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
  }
  std::stable_sort(out.begin(), out.end(),
                   [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; });
  return out;
}

void UiSystem::UpdateLayout() {
  canvases_.erase(std::remove_if(canvases_.begin(), canvases_.end(),
                                 [](const Handle<Canvas>& h) { return !h; }),
                  canvases_.end());
  for (const Handle<Canvas>& h : canvases_) {
    Canvas* c = h.Get();
    if (c->isRootCanvas() && c->object().activeInHierarchy()) LayoutTree(c->object(), c->rect());
  }
}

UiRaycastHit UiSystem::Raycast(Vec2 screen) const {
  std::vector<Canvas*> shown = ShownRootCanvases();
  std::vector<CanvasItem> items;
  for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
    Canvas* canvas = *it;
    Vec2 p = canvas->ScreenToCanvas(screen);
    items.clear();
    CollectCanvasItems(*canvas, items);
    for (auto item = items.rbegin(); item != items.rend(); ++item) {
      if (!item->graphic->raycastTarget) continue;
      if (item->clipped && !item->clip.Contains(p)) continue;
      RectTransform* rt = item->graphic->rectTransform();
      if (!rt) continue;
      Vec2 local(glm::inverse(item->matrix) * Vec4(p, 0.0f, 1.0f));
      if (rt->rect().Contains(local)) return {item->graphic, canvas};
    }
  }
  return {};
}

void UiSystem::SetRenderer(std::unique_ptr<UiRenderer> renderer) {
  renderer_ = std::move(renderer);
}

void UiSystem::Draw() {
  const Application& app = scene_.application();
  BuildDrawList(ShownRootCanvases(), app.screenWidth, app.screenHeight, drawList_);
  if (!renderer_) {
    // A window's GL context is there once the windowed runner runs; headless there is none.
    if (!app.headless && SDL_GL_GetCurrentContext()) {
      std::string error;
      renderer_ = CreateGlUiRenderer(&error);
      if (!renderer_) log::Error("UI: cannot draw the interface: {}", error);
    }
    if (!renderer_) renderer_ = std::make_unique<NullUiRenderer>();
  }
  renderer_->Draw(drawList_);
}

}  // namespace engine
