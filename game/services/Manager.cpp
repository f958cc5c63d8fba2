/*
 * Starts the opening music on the component's first frame.
 */
#include "game/services/Manager.h"

#include "game/audio/SoundManager.h"

namespace game {

void Manager::OnFirstFrame() { SoundManager::PlayMusic(kStartMusic); }

}  // namespace game
