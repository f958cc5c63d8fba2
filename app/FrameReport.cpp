#include "app/FrameReport.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/render/RenderSystem.h"

namespace app {

void FrameReport::Observe(engine::Scene& scene) {
  const auto now = std::chrono::steady_clock::now();
  closed_ = false;
  if (!started_) {
    // The first frame has no frame before it to be timed from.
    started_ = true;
    last_ = now;
    return;
  }
  const double seconds = std::chrono::duration<double>(now - last_).count();
  last_ = now;
  const engine::RenderSystem* render = scene.FindSystem<engine::RenderSystem>();
  ++frames_;
  // A frame the window skipped drawing to catch up draws nothing: the counts are the drawn ones.
  if (render && render->lastFrameDrawn()) {
    drawCalls_ = render->lastFrame().drawCalls;
    maxDrawCalls_ = std::max(maxDrawCalls_, drawCalls_);
  }
  seconds_ += seconds;
  maxSeconds_ = std::max(maxSeconds_, seconds);
  if (frames_ < kFramesASecond) return;
  summary_ = fmt::format("draw calls {} (max {}), objects {}, frame {:.2f} ms (max {:.2f} ms)",
                         drawCalls_, maxDrawCalls_, scene.ObjectCount(),
                         1000.0 * seconds_ / frames_, 1000.0 * maxSeconds_);
  closed_ = true;
  frames_ = 0;
  maxDrawCalls_ = 0;
  seconds_ = maxSeconds_ = 0;
}

}  // namespace app
