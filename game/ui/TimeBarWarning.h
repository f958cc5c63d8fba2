#pragma once
// The time bar warns when the budget runs low: from kWarnBelow of it down the bar and its
// percentage turn red and pulse gently (under reduce motion they only turn red). It reads the
// bar's own value, so it follows whatever sets the bar. One component on "slider_timeAmount".
#include "engine/core/Component.h"
#include "engine/core/KeptFind.h"
#include "engine/ui/Color.h"

namespace engine {
class Image;
class Slider;
class Text;
}  // namespace engine

namespace game {

class TimeBarWarning : public engine::Cloneable<TimeBarWarning> {
 public:
  static constexpr float kWarnBelow = 0.25f;  // the share of the budget left, inclusive
  static constexpr float kPulseSeconds = 0.8f;

  engine::Color calm{1.0f, 1.0f, 1.0f, 1.0f};  // the bar's own colour
  engine::Color low{1.0f, 0.3f, 0.4f, 1.0f};

  void OnFrame() override;
  bool warning() const { return warning_; }

 private:
  bool warning_ = false;
  float clock_ = 0.0f;
  // What it colours, looked up again when the tree changes.
  engine::KeptFind<engine::Slider> bar_;
  engine::KeptFind<engine::Image> fill_;
  engine::KeptFind<engine::Text> text_;
};

}  // namespace game
