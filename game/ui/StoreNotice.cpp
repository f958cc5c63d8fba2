#include "game/ui/StoreNotice.h"

#include "engine/core/CloneMap.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/storage/Storage.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/lang/Language.h"
#include "game/ui/LostEntryNotices.h"

namespace game {

void StoreNotice::OnFirstFrame() {
  if (panel) panel->SetActive(false);
  if (text) fontSize_ = text->fontSize();
}

void StoreNotice::OnFrame() {
  if (shown()) {
    // Real time: a paused game still takes the notice down.
    shownFor_ += time().realFrameSeconds;
    if (shownFor_ < kSeconds) return;
    shownFor_ = -1.0f;
    if (panel) panel->SetActive(false);
  }
  std::string notice = Next();
  if (notice.empty()) return;
  engine::log::Info("shown to the player: {}", notice);
  if (text) text->SetText(notice);
  Fit();
  if (panel) panel->SetActive(true);
  shownFor_ = 0.0f;
}

// The stores' own troubles first, then what they lost, in the order they were found.
std::string StoreNotice::Next() {
  engine::Storage& storage = scene().System<engine::Storage>();
  if (std::string notice = storage.TakeNotice(); !notice.empty()) return notice;
  for (std::string& notice :
       LostEntryNotices(storage.TakeLostKeys(), &scene().System<Language>())) {
    lost_.push_back(std::move(notice));
  }
  if (lost_.empty()) return {};
  std::string notice = std::move(lost_.front());
  lost_.pop_front();
  return notice;
}

// A notice wider than its line is drawn smaller, so that the whole of it shows.
void StoreNotice::Fit() {
  if (!text || fontSize_ <= 0.0f) return;
  text->SetFontSize(fontSize_);
  const engine::UiRect* rect = text->object().Find<engine::UiRect>();
  float room = rect ? rect->size().x : 0.0f;
  float width = text->preferredSize().x;
  if (room > 0.0f && width > room) text->SetFontSize(fontSize_ * room / width);
}

void StoreNotice::RemapReferences(const engine::CloneMap& map) {
  map.Remap(panel);
  map.Remap(text);
}

}  // namespace game
