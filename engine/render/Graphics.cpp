/*
 * Holds one graphics device per thread and offers drawing helpers on top of it. Full-screen and 2D
 * draws pick a usable shader, set the target and hand a DrawCall to the device; screen layout,
 * pixel reads and resource release go to that same device. A pool of temporary render targets sits
 * beside it: GetTemporary lends one, ReleaseTemporary takes it back, and EndFrame, meant to run
 * once a frame, drops those that went unused.
 */
#include "engine/render/Graphics.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <thread>
#include <vector>

#include "engine/log/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Pixmap.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/render/Texture.h"
#include "engine/render/internal/NullDevice.h"

namespace engine {

namespace {

struct Temporary {
  std::shared_ptr<RenderTarget> texture;
  bool inUse = false;
  bool usedThisFrame = false;
};

struct GraphicsState {
  std::unique_ptr<GraphicsDevice> device = std::make_unique<NullDevice>();
  ScreenInfo screen;
  std::vector<Temporary> temporaries;
};

// The thread that runs static initialisation: the program's main thread.
const std::thread::id kMainThread = std::this_thread::get_id();

GraphicsState& State() {
  // Each thread draws to its own device: the window's on the main thread, a null device on
  // any other (headless scenes side by side). The main thread's is never destroyed, since
  // resources held in statics release through it during exit; another thread's goes with it.
  if (std::this_thread::get_id() == kMainThread) {
    static GraphicsState* main = new GraphicsState;
    return *main;
  }
  thread_local GraphicsState other;
  return other;
}

}  // namespace

GraphicsDevice& Graphics::Device() { return *State().device; }

// Temporaries are dropped first, while the device that made their GPU objects is still there to
// release them. Null installs a NullDevice, so Device() has something to return, and the new
// device is told the last known screen.
void Graphics::InstallDevice(std::unique_ptr<GraphicsDevice> device) {
  GraphicsState& s = State();
  s.temporaries.clear();
  s.device.reset();
  s.device = device ? std::move(device) : std::make_unique<NullDevice>();
  s.device->SetScreen(s.screen);
}

// An id means something only to the device that made it, so a slot from an earlier device or
// another thread's is just emptied.
void Graphics::Release(GpuSlot& slot, GpuKind kind) {
  if (slot.device == 0) return;
  GraphicsDevice& d = Device();
  if (slot.device == d.serial()) d.Release(slot, kind);
  slot = {};
}

void Graphics::SetScreen(const ScreenInfo& screen) {
  State().screen = screen;
  Device().SetScreen(screen);
}

const ScreenInfo& Graphics::Screen() { return State().screen; }

ScreenInfo Graphics::Letterbox(int drawableWidth, int drawableHeight) {
  ScreenInfo s;
  s.drawableWidth = std::max(1, drawableWidth);
  s.drawableHeight = std::max(1, drawableHeight);
  // Width over height is 9/16; compare in integers so exact fits stay exact.
  if (static_cast<long>(s.drawableWidth) * 16 > static_cast<long>(s.drawableHeight) * 9) {
    // 1920 x 1080 is too wide: 1080 * 9 / 16 = 607.5 rounds to 608, with a bar of 656 pixels on
    // each side.
    int w = std::max(1, static_cast<int>(std::lround(s.drawableHeight * 9.0 / 16.0)));
    s.viewport = {(s.drawableWidth - w) / 2, 0, w, s.drawableHeight};
  } else {
    // 1080 x 2400 gets a height of 1920 and bars of 240; an exact 1080 x 1920 also comes here and
    // gets none.
    int h = std::max(1, static_cast<int>(std::lround(s.drawableWidth * 16.0 / 9.0)));
    s.viewport = {0, (s.drawableHeight - h) / 2, s.drawableWidth, h};
  }
  return s;
}

void Graphics::DrawFullScreen(const Texture& source, const RenderTarget* destination,
                              const Material* material) {
  GraphicsDevice& d = Device();
  const Shader* shader = material && material->shader && material->shader->Prepare()
                             ? material->shader.get()
                             : nullptr;
  std::shared_ptr<Shader> copy;
  if (!shader) {
    // The unusable material is dropped whole, so its properties do not reach the copy shader.
    material = nullptr;
    copy = ShaderLibrary::Get("Screen/Copy");
    shader = copy.get();
    if (!shader) return;
  }
  d.SetTarget(destination);
  DrawCall call;
  call.shader = shader;
  call.material = material;
  call.blend = BlendMode::Opaque;
  call.depthTest = false;
  call.depthWrite = false;
  call.cull = false;
  call.mainTexture = &source;
  call.fullScreen = true;
  d.Draw(call);
}

void Graphics::DrawTriangles2D(std::span<const StreamVertex> vertices,
                               std::span<const uint32_t> indices, const Draw2DOptions& options) {
  if (vertices.empty()) return;
  std::shared_ptr<Shader> uiDefault;
  const Shader* shader = nullptr;
  if (options.material && options.material->shader && options.material->shader->Prepare()) {
    shader = options.material->shader.get();
  } else {
    uiDefault = ShaderLibrary::Get("Widget/Plain");
    shader = uiDefault.get();
  }
  if (!shader) return;
  GraphicsDevice& d = Device();
  d.SetTarget(options.target);
  float w =
      static_cast<float>(options.target ? options.target->width() : d.screen().viewport.width);
  float h =
      static_cast<float>(options.target ? options.target->height() : d.screen().viewport.height);
  ViewUniforms view;
  // Vertices are in pixels from the lower left corner of the target, or of the letterboxed
  // viewport on the screen: with a width of 608, x = 304 lands in the middle. The clip rectangle
  // uses the same origin.
  view.viewProjection = glm::ortho(0.0f, w, 0.0f, h, -1.0f, 1.0f);
  DrawCall call;
  call.shader = shader;
  call.material = options.material;
  call.blend = options.blend;
  call.depthTest = false;
  call.depthWrite = false;
  call.cull = false;
  call.view = &view;
  call.mainTexture = options.texture ? options.texture : Texture::White().get();
  call.vertices = vertices;
  call.indices = indices;
  call.scissor = options.clip;
  d.Draw(call);
}

bool Graphics::ReadPixels(const RenderTarget* target, Pixmap& out) {
  return Device().ReadPixels(target, out);
}

bool Graphics::SaveScreenshot(const std::string& path, std::string& error) {
  Pixmap image;
  if (!ReadPixels(nullptr, image)) {
    error = HasGpu() ? "cannot read the window's pixels" : "no window to take a screenshot of";
    return false;
  }
  return WritePng(image, path, error);
}

// The contents are whatever the last user left, so clear or cover them before sampling. Without a
// free match in size and depth, a new target joins the pool.
std::shared_ptr<RenderTarget> Graphics::GetTemporary(int width, int height, bool depth) {
  width = std::max(1, width);
  height = std::max(1, height);
  for (Temporary& t : State().temporaries) {
    if (!t.inUse && t.texture->width() == width && t.texture->height() == height &&
        t.texture->hasDepth() == depth) {
      t.inUse = t.usedThisFrame = true;
      return t.texture;
    }
  }
  State().temporaries.push_back({std::make_shared<RenderTarget>(width, height, depth), true, true});
  return State().temporaries.back().texture;
}

// The target can be lent again at once, even within the same frame. One that is not in the pool is
// ignored.
void Graphics::ReleaseTemporary(const std::shared_ptr<RenderTarget>& texture) {
  for (Temporary& t : State().temporaries) {
    if (t.texture == texture) t.inUse = false;
  }
}

// A target given back during a frame survives that frame's end, since usedThisFrame is still set,
// and goes at the next end if nobody took it again. Targets still in use stay.
void Graphics::EndFrame() {
  auto& list = State().temporaries;
  std::erase_if(list, [](const Temporary& t) { return !t.inUse && !t.usedThisFrame; });
  for (Temporary& t : list) t.usedThisFrame = false;
}

}  // namespace engine
