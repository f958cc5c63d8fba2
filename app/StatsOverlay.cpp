/*
 * Builds a hidden panel with a line of text and renews that line from a FrameReport as frames go
 * by. Create makes the canvas, panel and text, then adds the component that keeps handles to the
 * canvas and the text. OnFrame reads F3, feeds the report and passes each finished summary on.
 */
#include "app/StatsOverlay.h"

#include <cstdio>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/UiRect.h"

namespace app {

StatsOverlay* StatsOverlay::Create(engine::Scene& scene, bool print) {
  engine::Canvas* canvas = engine::CreateCanvas(scene, kObjectName, nullptr, kSortOrder);
  canvas->SetEnabled(false);
  engine::Image* panel =
      engine::CreateImage(scene, "panel", &canvas->object(), engine::Color{0.0f, 0.0f, 0.0f, 0.6f});
  panel->takesPointer = false;
  // Along the bottom edge, where no screen keeps a button of its own (the top corners hold the
  // back buttons and the settings cog); it takes no presses.
  panel->uiRect()->Place({0.0f, 0.0f}, {0.0f, 0.0f}, {700.0f, 32.0f}, {10.0f, 4.0f});
  engine::Text* text = engine::CreateText(scene, "text", &panel->object(), "measuring...", 19.0f,
                                          engine::TextAnchor::MiddleLeft);
  text->takesPointer = false;
  text->uiRect()->Stretch({10.0f, 0.0f, 10.0f, 0.0f});
  auto* overlay = canvas->object().Add<StatsOverlay>();
  overlay->print = print;
  overlay->canvas_.Reset(canvas);
  overlay->text_.Reset(text);
  return overlay;
}

bool StatsOverlay::shown() const { return canvas_ && canvas_->enabled(); }

void StatsOverlay::OnFrame() {
  engine::Input* input = scene().FindSystem<engine::Input>();
  if (input && input->GetKeyDown(engine::Key::F3) && canvas_) {
    canvas_->SetEnabled(!canvas_->enabled());
  }
  // Runs while the overlay is hidden too: the report times a frame from the previous call, so a
  // gap in the calls would count as one long frame.
  report_.Observe(scene());
  if (!report_.secondClosed()) return;
  if (print) std::fprintf(stderr, "stats: %s\n", report_.summary().c_str());
  // A hidden overlay keeps its old text, so after F3 it shows that until the next second closes.
  if (shown() && text_) text_->SetText(report_.summary());
}

}  // namespace app
