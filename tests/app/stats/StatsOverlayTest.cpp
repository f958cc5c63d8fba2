// The frame's costs: a summary each 60 frames; F3 shows and hides the overlay.
#include <gtest/gtest.h>

#include "app/StatsOverlay.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

namespace app {
namespace {

// Runs scenes at a fixed step and checks when frame costs turn into a summary. One test goes
// through the overlay and its key, the other hands each finished frame to a FrameReport itself.
constexpr float kDt = 1.0f / 60.0f;

TEST(StatsOverlayTest, SumsUpEverySecondAndF3ShowsIt) {
  engine::Scene scene;
  scene.CreateObject("camera")->Add<engine::Camera>();
  StatsOverlay* overlay = StatsOverlay::Create(scene, false);
  EXPECT_FALSE(overlay->shown());
  // Queued before RunFrame, so that very frame handles the key.
  scene.System<engine::Input>().QueueKeyDown(engine::Key::F3);
  scene.RunFrame(kDt);
  EXPECT_TRUE(overlay->shown());
  engine::Text* text = overlay->object().FindInChildren<engine::Text>();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text(), "measuring...");
  // The F3 frame has already run, so these sixty complete the first summary and replace the
  // placeholder.
  for (int i = 0; i < 60; ++i) scene.RunFrame(kDt);
  EXPECT_EQ(text->text().rfind("draw calls ", 0), 0u) << text->text();
  EXPECT_NE(text->text().find("objects "), std::string::npos);
  EXPECT_NE(text->text().find(" ms (max "), std::string::npos);
  scene.System<engine::Input>().QueueKeyDown(engine::Key::F3);
  scene.RunFrame(kDt);
  EXPECT_FALSE(overlay->shown());
}

TEST(FrameReportTest, ASummaryAfterEachSixtyTimedFrames) {
  engine::Scene scene;
  FrameReport report;
  int summaries = 0;
  // 121 is one starting frame plus two full rounds of 60, hence two summaries.
  for (int i = 0; i < 121; ++i) {  // the first frame only starts the clock
    scene.RunFrame(kDt);
    report.Observe(scene);
    summaries += report.secondClosed() ? 1 : 0;
  }
  EXPECT_EQ(summaries, 2);
  // Finding the text at position 0 makes this a prefix check; the measured time after it varies.
  EXPECT_EQ(report.summary().rfind("draw calls 0 (max 0), objects 0, frame ", 0), 0u)
      << report.summary();
}

}  // namespace
}  // namespace app
