#pragma once
// Reads and checks a level catalogue file (the format is described at the top of
// assets/levels/catalogue.txt). A bad file yields one message naming the file, the line, the
// level, the target and the field; nothing of a bad file is used.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "game/levels/LevelCatalogue.h"

namespace game {

struct CatalogueLoad {
  std::optional<LevelCatalogue> catalogue;
  std::string error;  // set exactly when catalogue is empty

  bool ok() const { return catalogue.has_value(); }
};

struct LevelLoad {
  std::optional<LevelDescription> level;
  std::string error;  // set exactly when level is empty

  bool ok() const { return level.has_value(); }
};

// Files larger than this are refused before they are read.
inline constexpr size_t kMaxCatalogueBytes = 1 << 20;
// One level's text (a player's level file, a share code) larger than this is refused.
inline constexpr size_t kMaxLevelBytes = 16 << 10;

// `fileName` only names the text in messages.
CatalogueLoad ParseLevelCatalogue(std::string_view text, std::string_view fileName);
CatalogueLoad LoadLevelCatalogue(const std::string& path);
// One level on its own: its target lines (and "hint") without a "level N" line, checked as
// the catalogue's are; the level's index is 0. With `numberedParts` messages say "part N"
// instead of ":N" (the lines of a share code).
LevelLoad ParseSingleLevel(std::string_view text, std::string_view name,
                           bool numberedParts = false);
// The shipped catalogue in the build's assets.
std::string DefaultLevelCataloguePath();
// The shipped catalogue, read once and shared; nullptr (with the error logged) when it is bad.
std::shared_ptr<const LevelCatalogue> ShippedLevelCatalogue();

}  // namespace game
