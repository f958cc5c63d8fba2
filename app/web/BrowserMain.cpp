// The page's entry point: reads the shipped catalogue, starts the game in the page's canvas
// and hands the loop to the browser. The page has mounted the browser's storage at /data
// before this runs.
#include <emscripten.h>

#include <memory>

#include "app/web/BrowserGame.h"
#include "app/web/PageBridge.h"
#include "engine/assets/AssetFolder.h"
#include "engine/log/Log.h"
#include "game/levels/LevelCatalogueLoader.h"

namespace {

constexpr const char* kDataDir = "/data";

void Tick(void* game) {
  if (!static_cast<app::web::BrowserGame*>(game)->Tick(emscripten_get_now() / 1000.0)) {
    emscripten_cancel_main_loop();
    app::web::TellPageGameEnded();
  }
}

}  // namespace

int main() {
  // The page's package puts them at /assets, where the program's folder ("/") leads.
  if (const engine::AssetFolderSearch& assets = engine::ProgramAssetFolder(); !assets.found) {
    engine::log::Error("{}", assets.Error());
    app::web::TellPageFailed(assets.Error());
    return 1;
  }
  game::CatalogueLoad levels = game::LoadLevelCatalogue(game::DefaultLevelCataloguePath());
  if (!levels.ok()) {
    engine::log::Error("{}", levels.error);
    app::web::TellPageFailed(levels.error);
    return 1;
  }
  // Lives as long as the page: the browser calls the loop after main has returned.
  auto* game = new app::web::BrowserGame(
      std::make_shared<const game::LevelCatalogue>(std::move(*levels.catalogue)), kDataDir);
  std::string error;
  if (!game->Open(error)) {
    engine::log::Error("{}", error);
    app::web::TellPageFailed(error);
    return 1;
  }
  app::web::AttachToPage(game);
  emscripten_set_main_loop_arg(Tick, game, 0, false);
  return 0;
}
