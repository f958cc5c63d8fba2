#pragma once
// The managers that ManagerCtl gathers and initialises at start-up. Every manager asks for the
// start-up music "Swinging Pants" before its first frame; the screens ask for "backgroundMusic"
// before theirs, and of two requests the later one plays.
#include "engine/core/Component.h"

namespace game {

class Manager : public engine::Cloneable<Manager> {
 public:
  static constexpr const char* kStartMusic = "Swinging Pants";

  // Called once by ManagerCtl when it is created.
  virtual void Init() {}
  void OnFirstFrame() override;
};

class GlobalValueManager : public engine::Cloneable<GlobalValueManager, Manager> {};

}  // namespace game
