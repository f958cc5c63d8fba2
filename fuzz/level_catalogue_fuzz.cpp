// libFuzzer target: the level catalogue reader, in its three forms (a whole catalogue, one
// level's lines, a share code). Every rejected input must come with a message that names the
// file or the code; every accepted one must hold only what the game can build, and must read
// back the same once written out. The fuzz build skips the code's check digits, so inputs
// reach the level's lines.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "game/levels/LevelCatalogueFormat.h"
#include "game/levels/LevelCatalogueLoader.h"
#include "game/levels/LevelCode.h"

namespace {

[[noreturn]] void Broken(const char* what) {
  std::fprintf(stderr, "level catalogue fuzz: %s\n", what);
  std::abort();
}

void CheckLevel(const game::LevelDescription& level) {
  if (level.targets.empty()) Broken("empty level accepted");
  for (const game::TargetPlacement& t : level.targets) {
    if (t.point < 0 || t.point >= game::kCatalogueGridPoints) Broken("point out of range");
    for (int p : t.motion.points) {
      if (p < 0 || p >= game::kCatalogueGridPoints) Broken("motion point out of range");
    }
    if (t.motion.type != game::MotionType::None && t.motion.points.empty()) {
      Broken("motion without points");
    }
    if (t.attachment && (t.attachment->carrier < 1 || t.attachment->carrier >= t.number)) {
      Broken("attachment to a later target");
    }
  }
}

void CheckAccepted(const game::LevelCatalogue& c) {
  if (c.levels.size() != static_cast<size_t>(game::kCatalogueLevelCount)) Broken("level count");
  for (const game::LevelDescription& level : c.levels) CheckLevel(level);
}

void CheckRejected(const std::string& error, std::string_view name) {
  if (error.rfind(name, 0) != 0 || error.size() <= name.size() + 2) {
    Broken("rejected without a message naming the input");
  }
}

// One level's lines, and the same lines as a share code.
void FuzzSingleLevel(std::string_view text) {
  game::LevelLoad load = game::ParseSingleLevel(text, "mine.txt");
  if (!load.ok()) {
    CheckRejected(load.error, "mine.txt");
  } else {
    CheckLevel(*load.level);
    std::string written = game::FormatLevelLines(*load.level);
    game::LevelLoad again = game::ParseSingleLevel(written, "written.txt");
    if (!again.ok() || game::FormatLevelLines(*again.level) != written) {
      Broken("written level does not read back the same");
    }
  }
  game::LevelLoad code = game::ReadLevelCode(text);
  if (!code.ok()) {
    CheckRejected(code.error, "level code");
    return;
  }
  CheckLevel(*code.level);
  std::string made = game::MakeLevelCode(*code.level);
  game::LevelLoad again = game::ReadLevelCode(made);
  if (!again.ok() || game::MakeLevelCode(*again.level) != made) {
    Broken("level code does not read back the same");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  FuzzSingleLevel(text);
  game::CatalogueLoad load = game::ParseLevelCatalogue(text, "fuzz.txt");
  if (!load.ok()) {
    if (load.error.rfind("fuzz.txt", 0) != 0 || load.error.size() <= 10) {
      Broken("rejected without a message naming the file");
    }
    return 0;
  }
  CheckAccepted(*load.catalogue);
  std::string written = game::FormatCatalogue(*load.catalogue);
  game::CatalogueLoad again = game::ParseLevelCatalogue(written, "written.txt");
  if (!again.ok()) Broken("written catalogue does not read back");
  if (game::FormatCatalogue(*again.catalogue) != written) Broken("round trip changed the data");
  return 0;
}
