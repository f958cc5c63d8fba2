#pragma once
// The frame's costs while the game runs (FrameReport): printed on standard error once a second
// with `--stats`, and shown in a small overlay at the top left of the window, switched on and
// off with F3. Lives on its own root object with its own canvas, above every screen.
#include "app/FrameReport.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Canvas;
class Scene;
class Text;
}  // namespace engine

namespace app {

class StatsOverlay : public engine::Cloneable<StatsOverlay> {
 public:
  static constexpr int kSortOrder = 30000;  // above every screen and the fade
  static constexpr const char* kObjectName = "statsOverlay";

  bool print = false;  // the summaries go to standard error too

  // Adds the overlay (hidden) to `scene`.
  static StatsOverlay* Create(engine::Scene& scene, bool print);

  void OnFrame() override;
  bool shown() const;

 private:
  FrameReport report_;
  engine::Handle<engine::Canvas> canvas_;
  engine::Handle<engine::Text> text_;
};

}  // namespace app
