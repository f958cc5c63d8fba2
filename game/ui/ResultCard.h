#pragma once
// What the result screen says beyond its caption and star: the level's name at the top, and
// under the star the budget left after a clear or why the level failed ("hit a bomb", "the
// time ran out", "targets left"). Shown in the frame the level ends, like the rest of the
// screen; the card (the clear or fail group and these two lines) then eases in, growing from
// 85 % and fading up over kEaseSeconds (under reduce motion only the fade). The buttons are
// there and take presses from the first frame; with no next level (the last level, a level
// played on its own) the others move up into its row, leaving no hole. One component on the
// screen root "ResultCanvas", with its children "txt_resultLevel" and "txt_resultNote".
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/lang/Tr.h"

namespace engine {
class SceneObject;
class Text;
class UiDrawable;
}  // namespace engine

namespace game {

class ResultCard : public engine::Cloneable<ResultCard> {
 public:
  static constexpr float kEaseSeconds = 0.25f;
  static constexpr float kStartScale = 0.85f;

  // Why a level failed, in English (one place for them; shown in the player's language).
  static constexpr const char* kHitBomb = Tr("hit a bomb");
  static constexpr const char* kTimeRanOut = Tr("the time ran out");
  static constexpr const char* kTargetsLeft = Tr("targets left");

  engine::Handle<engine::Text> txt_resultLevel;
  engine::Handle<engine::Text> txt_resultNote;

  static ResultCard* Find(engine::Scene& scene);

  void OnCreate() override;
  void OnFrame() override;

  // Fills the lines for the level just ended and starts the ease; `hitBomb` says the arrow
  // blew up. Called by the screen controller as it shows the result.
  void Show(bool isClear, bool hitBomb);

 private:
  void Pose(float t);
  // The buttons' rows: the next level's row on top when it is there, else the others in it.
  void LayOutButtons();
  std::vector<engine::Handle<engine::SceneObject>> parts_;
  // Each part's drawables, which the ease tints every frame: found again when the tree changes.
  // A copy of the card finds its own.
  struct Drawables {
    Drawables() = default;
    Drawables(const Drawables&) {}
    Drawables& operator=(const Drawables&) { return *this; }
    std::vector<std::vector<engine::Handle<engine::UiDrawable>>> ofPart;
    unsigned long epoch = 0;  // 0: none found yet
  };
  Drawables drawables_;
  float clock_ = kEaseSeconds;
};

}  // namespace game
