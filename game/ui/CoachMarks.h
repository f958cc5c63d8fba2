#pragma once
// One-time coach marks. On the first level of the chain that brings each mechanic (the time
// budget on the first level, then bombs, fat targets and the Mars), a caption and a glowing
// frame around the thing are shown while the level waits for its first press on the launcher;
// the press puts them away for good (kept with the settings, so cleared progress does not
// bring them back). Nothing of them takes the pointer, so no button, no press and no click
// lock is ever held up by them. Reduce motion keeps the frame still. The "how to play" page
// (from the settings) lists the same lessons with their captions. One component on the
// in-game screen's "coach".
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Math.h"

namespace engine {
class Image;
class SceneObject;
class Text;
}  // namespace engine

namespace game {

struct LevelCatalogue;

struct Lesson {
  const char* key;      // its name in the settings and the console's state
  const char* caption;  // what the coach mark (and the "how to play" page) says, marked with Tr
};

// The lessons in the order a player meets them (the texts of the marks live here).
const std::vector<Lesson>& Lessons();

// The level of `catalogue` (0 to 87) on which lesson `i` of Lessons() is shown: the first
// level for the budget, else the first that holds the lesson's kind; -1 when none does.
int LessonLevel(const LevelCatalogue& catalogue, size_t i);

class CoachMarks : public engine::Cloneable<CoachMarks> {
 public:
  static constexpr float kPulseSeconds = 1.2f;

  // Found at creation: the children "panel" (the caption's backing, with "txt_coach") and
  // "img_coachGlow" (the frame put around what the lesson is about), and the screen's
  // "slider_timeAmount", which the budget's lesson points at.
  engine::Handle<engine::SceneObject> panel;
  engine::Handle<engine::Text> caption;
  engine::Handle<engine::Image> glow;
  engine::Handle<engine::SceneObject> timeBar;

  // The one of the current scene, or nullptr.
  static CoachMarks* Find(engine::Scene& scene);

  void OnCreate() override;
  void OnFrame() override;

  // The lesson on the screen now (its index in Lessons()).
  std::optional<size_t> shown() const { return shown_; }

 private:
  // The lesson the current moment asks for: the level waits for its first press, and the
  // level's lesson is still unseen.
  std::optional<size_t> Wanted();
  // Where the frame goes for lesson `i`, in canvas units, and its size; nothing when its
  // thing is not on the field.
  std::optional<engine::Vec4> Aim(size_t i);
  void Show(std::optional<size_t> lesson);

  std::optional<size_t> shown_;
  float clock_ = 0.0f;
};

}  // namespace game
