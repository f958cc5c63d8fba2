/*
 * Asks the storage system for notices and shows them one at a time, with shownFor_ serving as both
 * the timer and the shown flag.
 */
#include "game/ui/StoreNotice.h"

#include "engine/core/CloneMap.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/storage/Storage.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"

namespace game {

void StoreNotice::OnFirstFrame() {
  if (panel) panel->SetActive(false);
}

void StoreNotice::OnFrame() {
  if (shown()) {
    // Real time: a paused game still takes the notice down.
    shownFor_ += time().realFrameSeconds;
    if (shownFor_ < kSeconds) return;
    shownFor_ = -1.0f;
    if (panel) panel->SetActive(false);
  }
  // Reached only while hidden or in the frame the last notice ran out, so a waiting notice follows
  // at once and none is taken early.
  std::string notice = scene().System<engine::Storage>().TakeNotice();
  if (notice.empty()) return;
  engine::log::Info("shown to the player: {}", notice);
  if (text) text->SetText(notice);
  if (panel) panel->SetActive(true);
  shownFor_ = 0.0f;
}

void StoreNotice::RemapReferences(const engine::CloneMap& map) {
  map.Remap(panel);
  map.Remap(text);
}

}  // namespace game
