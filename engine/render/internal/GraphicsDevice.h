#pragma once
// The seam between drawing and the GPU. The renderer, image effects and the UI describe draws
// with DrawCall; a device carries them out. GlDevice speaks OpenGL ES 3.0; NullDevice makes no
// GL call at all and only counts, so headless runs keep every component and its simulation.
// One device is current for the process at a time (see Graphics).
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/math/Math.h"
#include "engine/render/Color.h"

namespace engine {

struct Pixmap;
class Material;
class Mesh;
class RenderTarget;
class Shader;
class Texture;

// Where a resource lives on a device. Made lazily by the device that first draws it; a slot
// from another (earlier) device reads as absent, so resources outlive devices safely.
struct GpuSlot {
  uint64_t device = 0;  // serial of the device that made it, 0 when none
  uint32_t id = 0;
  uint64_t version = 0;  // the resource version it holds
};

enum class GpuKind { Texture, Program, Mesh, Framebuffer };

struct RectInt {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const RectInt&) const = default;
};

// The window's drawable and, inside it, the game's letterboxed viewport (pixels, y up).
struct ScreenInfo {
  int drawableWidth = 720;
  int drawableHeight = 1280;
  RectInt viewport{0, 0, 720, 1280};
};

enum class BlendMode {
  Opaque,      // no blending, writes depth
  AlphaBlend,  // colour * alpha + destination * (1 - alpha)
  Additive,    // colour * alpha + destination: light that only brightens
};

enum class Topology { Triangles, TriangleStrip };

// Vertex formats. Shaders read them by these attribute names (bound before linking):
//  MeshVertex:       aPosition, aNormal, aUV, aColor
//  MeshInstance:     iModel (mat4), iColor, iEmission
//  ParticleInstance: iParticle (centre xyz, size w), iParticleColor; the quad's corners come
//                    in aPosition (-0.5..0.5) and aUV
//  StreamVertex:     aPosition, aUV, aColor
struct StreamVertex {
  Vec3 position;
  Vec2 uv;
  Rgba8 color;
};
struct MeshInstance {
  Mat4 model;
  Color color;
  Color emission;
};
struct ParticleInstance {
  Vec3 center;
  float size;
  Rgba8 color;
};

// Values every shader may read, by these uniform names.
struct ViewUniforms {
  Mat4 viewProjection{1.0f};  // uViewProjection
  Mat4 model{1.0f};           // uModel: for particles and trails simulated in local space
  Vec3 cameraPosition{0.0f};  // uCameraPosition
  Vec3 cameraRight{1, 0, 0};  // uCameraRight, for billboards
  Vec3 cameraUp{0, 1, 0};     // uCameraUp
  Vec3 lightDirection{0.3f, -1.0f, 0.2f};     // uLightDirection: the way the light travels
  Color lightColor{1, 1, 1, 1};               // uLightColor
  Color ambientColor{0.35f, 0.35f, 0.4f, 1};  // uAmbientColor
  float time = 0.0f;                          // uTime, seconds
};

struct DrawCall {
  const Shader* shader = nullptr;
  const Material* material = nullptr;  // its properties become uniforms of the same names
  BlendMode blend = BlendMode::Opaque;
  bool depthTest = true;
  bool depthWrite = true;
  bool cull = true;
  const ViewUniforms* view = nullptr;    // none: identity matrices
  const Texture* mainTexture = nullptr;  // bound as _Texture, ahead of the material's
  // The geometry, exactly one of these:
  const Mesh* mesh = nullptr;  // drawn once per instance
  std::span<const MeshInstance> instances;
  std::span<const ParticleInstance> particles;  // one camera-facing quad each
  std::span<const StreamVertex> vertices;       // uploaded for this draw
  std::span<const uint32_t> indices;            // optional, for `vertices`
  Topology topology = Topology::Triangles;
  bool fullScreen = false;         // one triangle covering the target
  std::optional<RectInt> scissor;  // pixels of the current target, y up
};

// Per-frame counters (the renderer reports the difference over one frame).
struct FrameStats {
  long drawCalls = 0;
  long verticesDrawn = 0;     // vertices the GPU runs, instances counted out
  long verticesUploaded = 0;  // vertices and instance records sent this frame
  long bytesUploaded = 0;
  long targetSwitches = 0;
  FrameStats operator-(const FrameStats& o) const {
    return {drawCalls - o.drawCalls, verticesDrawn - o.verticesDrawn,
            verticesUploaded - o.verticesUploaded, bytesUploaded - o.bytesUploaded,
            targetSwitches - o.targetSwitches};
  }
};

class GraphicsDevice {
 public:
  GraphicsDevice();
  virtual ~GraphicsDevice() = default;
  GraphicsDevice(const GraphicsDevice&) = delete;
  GraphicsDevice& operator=(const GraphicsDevice&) = delete;

  uint64_t serial() const { return serial_; }
  // True when nothing reaches a GPU.
  virtual bool isNull() const = 0;
  // False when draws are only counted: a renderer may then hand over geometry of the right
  // size without working out what it holds (positions, colours, matrices).
  virtual bool readsGeometry() const { return true; }

  // Compiles and links now. False with a message naming the shader and the driver's log.
  virtual bool PrepareShader(const Shader& shader, std::string& error) = 0;
  // Frees what a resource holds on this device (a slot of another device is left alone).
  virtual void Release(GpuSlot& slot, GpuKind kind) = 0;

  // nullptr: the screen, drawn in the game's viewport.
  virtual void SetTarget(const RenderTarget* target) = 0;
  // Clears the whole current target (on the screen: the game viewport only).
  virtual void Clear(std::optional<Color> color, bool depth) = 0;
  // The letterbox bars around the viewport, black.
  virtual void ClearDrawable() = 0;
  virtual void Draw(const DrawCall& call) = 0;
  // A render texture, or the whole drawable for nullptr, rows from the top.
  virtual bool ReadPixels(const RenderTarget* target, Pixmap& out) = 0;

  void SetScreen(const ScreenInfo& screen) { screen_ = screen; }
  const ScreenInfo& screen() const { return screen_; }
  const FrameStats& stats() const { return stats_; }

 protected:
  // Adds a draw to the counters; both devices count the same way.
  void Count(const DrawCall& call);
  FrameStats stats_;
  ScreenInfo screen_;

 private:
  uint64_t serial_;
};

}  // namespace engine
