#pragma once
// What the player is told when the stores lost entries (damaged in both copies): one short
// sentence for each level stat or setting, in the game's words ("Level 5's best clear could not
// be read and was reset"). A level's best and its stroke are one thing to the player.
#include <string>
#include <vector>

#include "engine/storage/Storage.h"

namespace game {

// At most this many sentences; past it, the last one counts the rest.
inline constexpr size_t kMaxLostEntryNotices = 3;

class Language;

// In `lang`'s words, or in English without one.
std::vector<std::string> LostEntryNotices(const engine::Storage::LostKeys& lost,
                                          const Language* lang = nullptr);

}  // namespace game
