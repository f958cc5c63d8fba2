/*
 * Owns the two stores of a scene and decides when they reach the disk. prefs() and settings() open
 * their store on first use with the directory and file calls set by then, so SetDirectory and
 * SetReadOnly are refused once either is open. Step saves at the end of each frame and, while a
 * store is failing, spaces out the retries made through Flush.
 */
#include "engine/storage/Storage.h"

#include <utility>

#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/storage/internal/ReadOnlyFileCalls.h"

namespace engine {

Storage::Storage(Scene& scene) { scene.AddStep(FramePhase::EndOfFrame, this); }

// The last chance for a save that failed: the disk may have room by now.
Storage::~Storage() { Flush(); }

void Storage::SetDirectory(std::filesystem::path dir) {
  if (prefs_ || settings_) {
    log::Error("storage: the data directory is set after the stores were opened; ignored");
    return;
  }
  directory_ = std::move(dir);
}

void Storage::SetReadOnly(std::string reason) {
  if (prefs_ || settings_) {
    log::Error("storage: read-only is set after the stores were opened; ignored");
    return;
  }
  readOnly_ = std::move(reason);
  // Two copies: TakeNotice empties this one, while readOnly_ keeps the reason for later questions.
  readOnlyNotice_ = readOnly_;
  readOnlyCalls_ = std::make_unique<ReadOnlyFileCalls>();
}

// The read-only calls win over those given to SetFileCalls.
FileCalls& Storage::Calls() { return readOnlyCalls_ ? *readOnlyCalls_ : *calls_; }

SecurePrefs& Storage::prefs() {
  if (!prefs_) {
    prefs_ = directory_.empty() ? std::make_unique<SecurePrefs>()
                                : std::make_unique<SecurePrefs>(directory_, Calls());
  }
  return *prefs_;
}

Settings& Storage::settings() {
  if (!settings_) {
    settings_ = directory_.empty() ? std::make_unique<Settings>()
                                   : std::make_unique<Settings>(directory_, Calls());
  }
  return *settings_;
}

void Storage::SaveAll() {
  if (prefs_) prefs_->Save();
  if (settings_) settings_->Save();
}

void Storage::Flush() {
  if (prefs_) prefs_->store().Retry();
  if (settings_) settings_->store().Retry();
}

bool Storage::Failing() const {
  return (prefs_ && prefs_->store().failing()) || (settings_ && settings_->store().failing());
}

void Storage::TellNotKept(std::string notice) { notKeptNotice_ = std::move(notice); }

std::string Storage::TakeNotice() {
  // One notice per call, the read-only reason first; the others stay for later calls.
  if (!readOnlyNotice_.empty()) return std::exchange(readOnlyNotice_, {});
  if (!notKeptNotice_.empty()) return std::exchange(notKeptNotice_, {});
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
  if (phase != FramePhase::EndOfFrame) return;
  SaveAll();
  if (!Failing()) {
    // The epoch value means no retry is pending, so the next failure starts a fresh wait.
    retryAt_ = {};
    return;
  }
  // Real time, not the game's: a paused game or a slow frame changes nothing.
  auto now = std::chrono::steady_clock::now();
  // The first failing frame only sets the time: with 2000 ms, a failure seen at 10.0 s is retried
  // on the first frame from 12.0 s on, then about every 2 s.
  if (retryAt_ == std::chrono::steady_clock::time_point{}) {
    retryAt_ = now + retryInterval_;
  } else if (now >= retryAt_) {
    Flush();
    retryAt_ = now + retryInterval_;
  }
}

}  // namespace engine
