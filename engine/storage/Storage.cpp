#include "engine/storage/Storage.h"

#include "engine/core/Scene.h"
#include "engine/log/Log.h"

namespace engine {

Storage::Storage(Scene& scene) { scene.AddStep(FramePhase::EndOfFrame, this); }

Storage::~Storage() { SaveAll(); }

void Storage::SetDirectory(std::filesystem::path dir) {
  if (prefs_ || settings_) {
    log::Error("storage: the data directory is set after the stores were opened; ignored");
    return;
  }
  directory_ = std::move(dir);
}

SecurePrefs& Storage::prefs() {
  if (!prefs_) {
    prefs_ = directory_.empty() ? std::make_unique<SecurePrefs>()
                                : std::make_unique<SecurePrefs>(directory_);
  }
  return *prefs_;
}

Settings& Storage::settings() {
  if (!settings_) {
    settings_ =
        directory_.empty() ? std::make_unique<Settings>() : std::make_unique<Settings>(directory_);
  }
  return *settings_;
}

void Storage::SaveAll() {
  if (prefs_) prefs_->Save();
  if (settings_) settings_->Save();
}

std::string Storage::TakeNotice() {
  if (prefs_) {
    if (std::string n = prefs_->TakeNotice(); !n.empty()) return n;
  }
  return settings_ ? settings_->TakeNotice() : std::string();
}

Storage::LostKeys Storage::TakeLostKeys() {
  LostKeys lost;
  if (prefs_) lost.progress = prefs_->TakeLostKeys();
  if (settings_) lost.settings = settings_->TakeLostKeys();
  return lost;
}

void Storage::Step(FramePhase phase) {
  if (phase == FramePhase::EndOfFrame) SaveAll();
}

}  // namespace engine
