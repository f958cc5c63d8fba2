#pragma once
// Signs the player in to the platform's game services at start-up, when the network is
// reachable. Success or failure changes nothing in the game. The first one created is the one
// instance; a later one removes its own object.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace game {

class AccountManger : public engine::Cloneable<AccountManger> {
 public:
  // The instance of the current scene, found there when none is kept; nullptr when there is
  // none.
  static AccountManger* Instance();

  void OnCreate() override;
  // Without a carrier or local network no sign-in is attempted.
  void OnFirstFrame() override;
  // The player-updated listener: reads the player's sign-in state.
  void UpdatePlayerUI();
};

}  // namespace game
