// libFuzzer target: the level catalogue reader. Every rejected input must come with a message
// that names the file; every accepted one must hold only what the game can build, and must
// read back the same once written out.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "game/levels/LevelCatalogueFormat.h"
#include "game/levels/LevelCatalogueLoader.h"

namespace {

[[noreturn]] void Broken(const char* what) {
  std::fprintf(stderr, "level catalogue fuzz: %s\n", what);
  std::abort();
}

void CheckAccepted(const game::LevelCatalogue& c) {
  if (c.levels.size() != static_cast<size_t>(game::kCatalogueLevelCount)) Broken("level count");
  for (const game::LevelDescription& level : c.levels) {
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
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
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
