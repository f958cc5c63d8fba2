#pragma once
// The hint: after a failed level, the result screen's "HINT" retries it with the stroke that
// clears it shown as a faint line on the field for that one attempt. The strokes are the
// solver's stored replays, shipped as assets ("hints/level_NN"); only their "move X Z" lines
// are read, once per level, when the hint is first asked for (never at a level start).
// A level played on its own (GameManager::singleLevel) shows its proof stroke instead.
// Lives on the game root's child "hint", with the line (a trail renderer that does not follow).
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace game {

class HintGuide : public engine::Cloneable<HintGuide> {
 public:
  // The one on the game root of the current scene, or nullptr.
  static HintGuide* Find();

  // Whether the current level has a stored stroke (reads and keeps it).
  bool HasHint();
  // Shows the current level's stroke from its next start until that attempt's result.
  void ShowNextAttempt();
  bool shown() const { return shown_; }

  void OnFrame() override;

  // The points of the whole "move X Z" lines of a replay (read as the console reads them), on
  // the play plane; empty if none.
  static std::vector<engine::Vec3> ParseStroke(const std::string& replay);

 private:
  static constexpr int kSingleLevel = -2;  // armed for the single level being played
  const std::vector<engine::Vec3>* Stroke(int level);
  // The stroke of what is being played: a single level's proof, or the current level's.
  const std::vector<engine::Vec3>* CurrentStroke();
  void Hide();

  std::array<std::optional<std::vector<engine::Vec3>>, 88> strokes_;  // read on first use
  std::vector<engine::Vec3> singleStroke_;
  int armedLevel_ = -1;
  bool shown_ = false;
};

}  // namespace game
