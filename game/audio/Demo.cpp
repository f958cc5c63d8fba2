/*
 * Ties the sound manager to the component's life: one effect is loaded on activation and unloaded
 * on deactivation.
 */
#include "game/audio/Demo.h"

#include "engine/core/CloneMap.h"
#include "engine/core/Scene.h"
#include "game/audio/SoundManager.h"

namespace game {

void Demo::OnFirstFrame() { SoundManager::PlayMusic("Swinging Pants"); }

void Demo::OnActivate() { SoundManager::LoadSound("phaserUp1"); }

void Demo::OnDeactivate() { SoundManager::UnloadSound("phaserUp1", false); }

void Demo::RemapReferences(const engine::CloneMap& map) {
  map.Remap(gamePanel);
  map.Remap(pausePanel);
}

void Demo::Click() {
  if (SoundManager::Sound sound = SoundManager::PlaySoundUI("click1")) sound->SetVolume(0.8f);
}

void Demo::TogglePause() {
  // The old speed decides everything below: from 1, the speed becomes 0, the game panel hides and
  // the pause panel shows.
  float t = scene().time().speed;
  scene().time().speed = t > 0.5f ? 0.0f : 1.0f;
  if (engine::SceneObject* panel = gamePanel.Get()) panel->SetActive(t <= 0.5f);
  if (engine::SceneObject* panel = pausePanel.Get()) panel->SetActive(t > 0.5f);
}

}  // namespace game
