#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Slider.h"
#include "engine/ui/UiRect.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine {
namespace {

class SliderTest : public UiFixture {
 protected:
  void SetUp() override {
    slider = CreateSlider(scene, "slider", &canvas->object());
    slider->object().Find<UiRect>()->SetExtraSize({400, 40});  // x -200..200
    slider->onChange.Connect([this](float v) { heard.push_back(v); });
    Frame();
  }
  Slider* slider = nullptr;
  std::vector<float> heard;
};

TEST_F(SliderTest, TheValueIsClampedToItsRange) {
  struct Case {
    float set, expect;
  };
  for (Case c : {Case{0.25f, 0.25f}, Case{1.7f, 1.0f}, Case{1.0f, 1.0f}, Case{-0.5f, 0.0f}}) {
    slider->SetValue(c.set);
    EXPECT_EQ(slider->value(), c.expect) << c.set;
    EXPECT_EQ(slider->fillRect->anchorHigh().x, c.expect) << c.set;
  }
  // Listeners hear the clamped values, and only changes: setting 1 after 1.7 is none.
  EXPECT_EQ(heard, (std::vector<float>{0.25f, 1.0f, 0.0f}));
}

TEST_F(SliderTest, APressSetsTheValueAndADragPastTheEndStopsAtOne) {
  Press({-100, 0});  // a quarter of the way
  EXPECT_NEAR(slider->value(), 0.25f, 1e-4f);
  MoveTo({300, 0});  // past the right end
  EXPECT_EQ(slider->value(), 1.0f);
  MoveTo({-900, 0});
  EXPECT_EQ(slider->value(), 0.0f);
  Release({-900, 0});
  Frame();
  // The fill spans its area up to the value.
  auto corners = slider->fillRect->GetCanvasCorners();
  EXPECT_NEAR(corners[2].x - corners[0].x, 0.0f, 1e-3f);
}

TEST_F(SliderTest, ANonInteractableSliderOnlyShowsItsValue) {
  slider->SetInteractable(false);
  slider->SetValue(0.6f);
  Press({150, 0});
  Release({150, 0});
  EXPECT_FLOAT_EQ(slider->value(), 0.6f);
  Frame();
  auto corners = slider->fillRect->GetCanvasCorners();
  EXPECT_NEAR(corners[2].x, -200.0f + 0.6f * 400.0f, 1e-3f);
}

}  // namespace
}  // namespace engine
