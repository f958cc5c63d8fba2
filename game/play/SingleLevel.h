#pragma once
// A level played outside the chain of 88 (the day's level, a player's own): built, played,
// retried and failed like any other, but its clear records nothing in the 88 levels' progress
// and opens no level; it calls its own `onClear` instead, and the result offers no next level.
#include <functional>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "game/lang/Language.h"
#include "game/levels/LevelCatalogue.h"

namespace game {

struct SingleLevel {
  LevelDescription level;
  std::string title;  // in English; shown in place of "level N"
  // The title as marked for translation (game/lang/Tr.h) and what fills its placeholders.
  std::string titleText;
  std::vector<std::string> titleArgs;
  void SetTitle(const char* text, std::vector<std::string> args = {}) {
    titleText = text;
    titleArgs = std::move(args);
    title = FillPlaceholders(titleText, titleArgs);
  }
  std::vector<engine::Vec2> proof;  // a stroke that clears it (world x, z), the hint's line
  std::function<void()> onClear;    // records the clear wherever this kind of level keeps it
  // A kept clear played back for the player to watch: its start saves nothing, and its
  // result goes to onResult (cleared or not) in place of the result screen.
  bool watched = false;
  std::function<void(bool cleared)> onResult;
  // Where leaving it goes (the result's menu button, the in-game back button and key) when
  // not to the menus: the editor it was started from.
  std::function<void()> onLeave;
  // Without an owner, leaving goes back to the start menu it was started from (the day's
  // level) instead of the stage list.
  bool leavesToStartMenu = false;
};

}  // namespace game
