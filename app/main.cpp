// flightline: the game's entry point. Parses the command line, builds the scene and hands it
// to the headless or the windowed runner.
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/SessionScript.h"
#include "app/solver/SolverMain.h"
#include "engine/app/Runner.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/render/Graphics.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/Storage.h"
#include "game/audio/SoundDemoScene.h"
#include "game/levels/LevelCatalogueLoader.h"
#include "game/scene/GameScene.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  app::ParseResult parsed = app::ParseCommandLine(args);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "flightline: %s\n%s", parsed.error.c_str(), app::Usage().c_str());
    return 2;
  }
  const app::Options& options = parsed.options;
  if (options.help) {
    std::fputs(app::Usage().c_str(), stdout);
    return 0;
  }

  game::CatalogueLoad levels = game::LoadLevelCatalogue(
      options.levelsFile.empty() ? game::DefaultLevelCataloguePath() : options.levelsFile);
  if (!levels.ok()) {
    std::fprintf(stderr, "flightline: %s\n", levels.error.c_str());
    return 1;
  }

  // --solve and --replay run headless scenes of their own and keep no progress.
  if (options.solve >= 0 || !options.replay.empty()) {
    auto catalogue = std::make_shared<const game::LevelCatalogue>(std::move(*levels.catalogue));
    return options.solve >= 0 ? app::solver::SolveMain(options.solve, catalogue)
                              : app::solver::ReplayMain(options.replay, catalogue);
  }

  std::optional<app::SessionScriptPlayer> script;
  app::ScriptLoad scriptLoad;
  if (!options.script.empty()) {
    scriptLoad = app::LoadSessionScript(options.script);
    if (!scriptLoad.ok()) {
      std::fprintf(stderr, "flightline: %s\n", scriptLoad.error.c_str());
      return 1;
    }
  }

  std::filesystem::path dataDir = options.dataDir;
  if (dataDir.empty()) {
    engine::DataDirectoryChoice choice = engine::DefaultDataDirectory("flightline");
    if (!choice.error.empty()) {
      std::fprintf(stderr, "flightline: %s\n", choice.error.c_str());
      return 1;
    }
    dataDir = choice.path;
  }
  // Refuse to start rather than play a session whose progress could not be kept.
  if (std::string error = engine::CreateOwnerOnlyDirectory(dataDir); !error.empty()) {
    std::fprintf(stderr, "flightline: cannot use the data directory: %s\n", error.c_str());
    return 1;
  }

  engine::Scene scene(options.seed);
  scene.System<engine::Storage>().SetDirectory(dataDir);
  // --sound-demo: the sound testbed in place of the game.
  game::GameScene game =
      options.soundDemo
          ? game::GameScene{}
          : game::BuildGameScene(
                scene, std::make_shared<const game::LevelCatalogue>(std::move(*levels.catalogue)));
  if (options.soundDemo) game::BuildSoundDemo(scene);
  if (scriptLoad.ok() && !options.script.empty()) script.emplace(scene, scriptLoad.script);

  // --level: once the first frame has filled the grid, play that level straight away.
  engine::FrameHook beforeFrame = [&](long framesRun) {
    if (framesRun == 1 && options.level >= 0 && game.gameManager && game.dataManager) {
      game.dataManager->gameLevel = options.level;
      game.gameManager->StartGame();
    }
    // --script: its steps feed this frame's input; the run ends with the script.
    if (script) {
      if (options.headless) script->AfterFrame(false);
      return script->BeforeFrame();
    }
    return true;
  };
  // The script's checks that are left once the game has stopped; 1 when one failed.
  auto scriptResult = [&] {
    if (!script) return 0;
    script->Finish();
    return script->failed() ? 1 : 0;
  };

  if (options.headless) {
    engine::HeadlessRunner runner(scene);
    runner.Run(options.frames, beforeFrame);
    return scriptResult();
  }
  engine::WindowedRunner runner;
  if (!runner.Open("Flightline")) {
    engine::log::Error("{}", runner.error());
    return 1;
  }
  bool shotFailed = false;
  if (script) runner.SetAfterFrame([&](long) { script->AfterFrame(true); });
  if (!options.screenshot.empty()) {
    runner.SetAfterFrame([&](long frame) {
      if (script) script->AfterFrame(true);
      if (frame != options.frames - 1) return;
      std::string error;
      if (!engine::Graphics::SaveScreenshot(options.screenshot, error)) {
        engine::log::Error("screenshot: {}", error);
        shotFailed = true;
      }
    });
  }
  runner.Run(scene, options.frames, beforeFrame);
  int scripted = scriptResult();
  return shotFailed ? 1 : scripted;
}
