#pragma once
// A line at the top of the screen, over every screen, telling the player what the stores could
// not do ("progress could not be saved") and what they lost ("Level 5's best clear could not be
// read and was reset"). Each notice shows for a few seconds, once, one after another.
#include <deque>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

namespace game {

class StoreNotice : public engine::Cloneable<StoreNotice> {
 public:
  static constexpr float kSeconds = 4.0f;

  engine::Handle<engine::SceneObject> panel;  // hidden while there is nothing to say
  engine::Handle<engine::Text> text;

  void OnFirstFrame() override;
  // Takes the stores' next notice when the last one has had its time.
  void OnFrame() override;
  void RemapReferences(const engine::CloneMap& map) override;

  bool shown() const { return shownFor_ >= 0.0f; }

 private:
  std::string Next();
  void Fit();

  float shownFor_ = -1.0f;        // real seconds on screen; negative while hidden
  float fontSize_ = 0.0f;         // the text's own size, for the notices that fit it
  std::deque<std::string> lost_;  // what the stores lost, not yet shown
};

}  // namespace game
