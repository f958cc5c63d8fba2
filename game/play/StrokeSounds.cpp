/*
 * Turns the growth of a drawn path into rising notes and the handing over of the path into the
 * launch cue. Each frame it measures the path recorder that the player holds, and the count of
 * notes starts again at zero whenever no path is being drawn.
 */
#include "game/play/StrokeSounds.h"

#include <algorithm>
#include <iterator>

#include "engine/core/Scene.h"
#include "game/audio/SoundCues.h"
#include "game/play/PlayEvents.h"
#include "game/play/Player.h"

namespace game {

void StrokeSounds::OnCreate() {
  PlayEvents::Of(scene()).onEndPathCreate.Connect([] { cues::Play(cues::kLaunch); });
}

void StrokeSounds::OnFrame() {
  auto* player = player_.On(object());
  ArrowPath* path = player ? player->tmpArrowPath.Get() : nullptr;
  if (!path || !path->isPathCreateAble) {
    notes_ = 0;
    return;
  }
  const std::vector<engine::Vec3>& points = *path->GetPathPoints();
  float length = 0.0f;
  for (size_t i = 1; i < points.size(); ++i) length += glm::length(points[i] - points[i - 1]);
  // Whole stretches drawn so far. A frame that takes the count from 2 to 5 plays the fifth note
  // alone, and counts past the last note repeat it.
  int due = static_cast<int>(length / cues::kDrawStretch);
  if (due <= notes_) return;
  notes_ = due;
  constexpr int kLast = static_cast<int>(std::size(cues::kDrawNotes)) - 1;
  cues::Play(cues::kDrawNotes[std::min(due - 1, kLast)]);
}

}  // namespace game
