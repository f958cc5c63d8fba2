// flightline: the game's entry point. Parses the command line, builds the scene and hands it
// to the headless or the windowed runner.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/CommandLine.h"
#include "app/StatsOverlay.h"
#include "app/console/Monkey.h"
#include "app/console/Recorder.h"
#include "app/console/Script.h"
#include "app/console/Session.h"
#include "app/solver/LevelProof.h"
#include "app/solver/SolverMain.h"
#include "engine/app/Runner.h"
#include "engine/assets/AssetFolder.h"
#include "engine/assets/Assets.h"
#include "engine/assets/FontFiles.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/render/Graphics.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/DataDirectoryLock.h"
#include "engine/storage/LeftoverWrites.h"
#include "engine/storage/Storage.h"
#include "engine/ui/SpriteBake.h"
#include "game/audio/SoundDemoScene.h"
#include "game/editor/EditorScreen.h"
#include "game/lang/PlayersLanguage.h"
#include "game/levels/CalendarDate.h"
#include "game/levels/DailyBook.h"
#include "game/levels/LevelCatalogueLoader.h"
#include "game/play/PlayState.h"
#include "game/progress/DataManager.h"
#include "game/scene/GameScene.h"
#include "game/ui/AppIcon.h"
#include "game/ui/ScreenSprites.h"

namespace {

// The most fixed steps one drawn frame may run to keep real speed: down to 15 frames a second.
constexpr int kCatchUpSteps = 4;
// How long a script or a publish waits for another Flightline to let go of the data directory.
constexpr std::chrono::seconds kLockWait{5};

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  app::ParseResult parsed = app::ParseCommandLine(args);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "flightline: %s\ntry 'flightline --help'\n", parsed.error.c_str());
    return 2;
  }
  const app::Options& options = parsed.options;
  if (options.help) {
    std::fputs(app::Usage().c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::printf("flightline %s\nMIT licence: Copyright (c) the Flightline developers\n",
                FLIGHTLINE_VERSION);
    return 0;
  }
  // Everything below reads the game's data: say where it was looked for when it is not there.
  if (const engine::AssetFolderSearch& assets = engine::ProgramAssetFolder(); !assets.found) {
    std::fprintf(stderr, "flightline: %s\n", assets.Error().c_str());
    return 1;
  }
  // The screens' pictures are read and checked from their bake on a thread while the font is
  // found (fontconfig's lookup, when it is needed, takes milliseconds), the levels read and the
  // data directory taken. Joined before the scene takes them.
  engine::Assets::Ahead<engine::SpriteBake> screenPictures;
  std::jthread pictureRead([&screenPictures] {
    screenPictures = engine::Assets::ReadAhead<engine::SpriteBake>(game::ScreenSprites::kBakePath);
  });
  // A game without its font would draw no text at all: refuse to start instead.
  for (engine::FontFace face : {engine::FontFace::Regular, engine::FontFace::Bold}) {
    if (const engine::FontFileSearch& font = engine::ProgramFont(face); !font.found) {
      std::fprintf(stderr, "flightline: %s\n", font.Error().c_str());
      return 1;
    }
  }

  game::CatalogueLoad levels = game::LoadLevelCatalogue(
      options.levelsFile.empty() ? game::DefaultLevelCataloguePath() : options.levelsFile);
  if (!levels.ok()) {
    std::fprintf(stderr, "flightline: %s\n", levels.error.c_str());
    return 1;
  }

  // --solve and --solve-all run headless scenes of their own and keep no progress.
  if (options.solve >= 0) {
    auto catalogue = std::make_shared<const game::LevelCatalogue>(std::move(*levels.catalogue));
    return app::solver::SolveMain(options.solve, catalogue);
  }
  if (!options.solveAll.empty()) {
    auto catalogue = std::make_shared<const game::LevelCatalogue>(std::move(*levels.catalogue));
    return app::solver::SolveAllMain(options.solveAll, options.jobs, catalogue);
  }

  if (!options.daily.empty()) return app::solver::DailyMain(options.daily);
  if (!options.prove.empty()) return app::solver::ProveMain(options.prove);
  if (!options.dailyBook.empty()) {
    return app::solver::DailyBookMain(options.dailyBook, options.dailyBookDays);
  }

  // A script or replay is read whole before anything of the game runs; a bad one exits 2.
  std::optional<app::console::Script> script;
  const std::string& scriptFile = options.replay.empty() ? options.script : options.replay;
  if (!scriptFile.empty()) {
    app::console::ScriptParse parse = app::console::LoadScript(scriptFile);
    if (parse.ok() && !options.replay.empty())
      parse.error = app::console::CheckReplay(parse.script);
    if (!parse.ok()) {
      std::fprintf(stderr, "flightline: %s\n", parse.error.c_str());
      return 2;
    }
    script = std::move(parse.script);
  }
  // Automation never touches the player's own progress unless told where to keep its own:
  // without --data-dir it starts from fresh progress, kept in memory.
  bool automation = script || options.console || options.monkey > 0;

  std::filesystem::path dataDir = options.dataDir;
  if (dataDir.empty() && !automation) {
    engine::DataDirectoryChoice choice = engine::DefaultDataDirectory("flightline");
    if (!choice.error.empty()) {
      std::fprintf(stderr, "flightline: %s\n", choice.error.c_str());
      return 1;
    }
    dataDir = choice.path;
  }
  // Refuse to start rather than play a session whose progress could not be kept.
  if (std::string error = dataDir.empty() ? "" : engine::CreateOwnerOnlyDirectory(dataDir);
      !error.empty()) {
    std::fprintf(stderr, "flightline: cannot use the data directory: %s\n", error.c_str());
    return 1;
  }
  // One writer per data directory. A second game plays but saves nothing; a script or a publish
  // waits a little for the first to finish, then gives up rather than write beside it.
  engine::DataDirectoryLock lock;
  std::string readOnly;
  if (!dataDir.empty()) {
    bool waits = automation || !options.publish.empty();
    lock = engine::DataDirectoryLock::Take(
        dataDir, waits ? std::chrono::milliseconds(kLockWait) : std::chrono::milliseconds(0));
    if (lock.busy() && waits) {
      std::fprintf(stderr,
                   "flightline: the data directory \"%s\" is in use by another Flightline "
                   "(waited %lld s)\n",
                   dataDir.c_str(), static_cast<long long>(kLockWait.count()));
      return 1;
    }
    if (lock.busy()) {
      readOnly = "Flightline is open twice: this one saves nothing";
    } else if (!lock.error().empty()) {
      engine::log::Warning("{}; a second Flightline on this data directory would not be stopped",
                           lock.error());
    }
    // Only the lock's holder may take away what a killed writer left half-written.
    if (lock.held() && !lock.busy()) {
      for (const std::string& error : engine::RemoveLeftoverWrites(dataDir).errors) {
        engine::log::Warning("{}", error);
      }
    }
  }
  // Said once, when the game is up (a window refused for want of a display says only that).
  auto tellReadOnly = [&] {
    if (readOnly.empty()) return;
    std::fprintf(stderr,
                 "flightline: the data directory \"%s\" is in use by another Flightline: this "
                 "one plays but saves nothing\n",
                 dataDir.c_str());
  };
  if (!options.publish.empty()) return app::solver::PublishMain(options.publish, dataDir);

  // The start menu's first frame asks the shipped daily book whether today has a level: it is
  // read (every stroke of a year of days) on a thread of its own meanwhile. Joined at the end.
  std::jthread dailyBook([] { game::ShippedDailyBook(); });
  engine::Scene scene(options.seed);
  if (!dataDir.empty()) scene.System<engine::Storage>().SetDirectory(dataDir);
  if (!readOnly.empty()) scene.System<engine::Storage>().SetReadOnly(readOnly);
  pictureRead.join();
  if (!options.soundDemo) scene.System<engine::Assets>().Take(std::move(screenPictures));
  // --sound-demo: the sound testbed in place of the game.
  game::GameScene game =
      options.soundDemo
          ? game::GameScene{}
          : game::BuildGameScene(
                scene, std::make_shared<const game::LevelCatalogue>(std::move(*levels.catalogue)));
  if (options.soundDemo) game::BuildSoundDemo(scene);
  // The player's language: the one chosen in the settings, else the desktop's locale.
  if (!options.soundDemo)
    game::UsePlayersLanguage(
        scene, game::LanguageFromEnvironment(
                   [](const char* name) -> const char* { return std::getenv(name); }));
  if (game.play && !options.date.empty()) game.play->dailyDate = game::ParseDate(options.date);
  // The editor publishes through the solver, on a worker with scenes of its own.
  if (game::EditorScreen* editor = game::EditorScreen::instance(scene)) {
    app::solver::EditorProver solver = app::solver::BackgroundEditorProver();
    editor->prover = std::move(solver.prove);
    editor->cancelProof = std::move(solver.cancel);
  }

  // The frame's costs: --stats prints them every second, whatever runs the frames; F3 shows
  // them in the window the player plays in.
  if (options.stats || (!options.headless && !automation)) {
    app::StatsOverlay::Create(scene, options.stats);
  }

  if (script) {
    return options.replay.empty() ? app::console::RunScript(scene, *script, options.headless)
                                  : app::console::RunReplay(scene, *script, options.headless);
  }
  if (options.console) return app::console::RunConsole(scene, options.headless);
  if (options.monkey > 0) return app::console::RunMonkey(scene, options.monkey, options.seed);

  // Every attempt played in the window is kept as a replay in the data directory.
  std::optional<app::console::Recorder> recorder;
  if (!options.headless && !options.soundDemo && readOnly.empty()) {
    recorder.emplace(scene, dataDir / "replays");
  }

  // --level: once the first frame has filled the grid, play that level straight away.
  engine::FrameHook beforeFrame = [&](long framesRun) {
    if (recorder && framesRun > 0) recorder->Observe();  // the frame before this one
    if (framesRun == 1 && options.level >= 0 && game.play && game.dataManager) {
      game.dataManager->gameLevel = options.level;
      game.play->StartGame();
    }
    return true;
  };

  if (options.headless) {
    tellReadOnly();
    engine::HeadlessRunner runner(scene);
    runner.Run(options.frames, beforeFrame);
    return 0;
  }
  engine::WindowedRunner runner;
  runner.SetAppId(FLIGHTLINE_APP_ID);
  // Played for as long as the player likes: a window nobody can see would run for ever.
  runner.SetNeedsDisplay(options.screenshot.empty() && options.frames < 0);
  if (!runner.Open("Flightline")) {
    std::fprintf(stderr, "flightline: %s\n", runner.error().c_str());
    return 1;
  }
  tellReadOnly();
  runner.SetIcon(game::PaintAppIcon(64));
  // The game's 9:16 at the smallest size its buttons and texts still read.
  runner.SetMinimumSize(270, 480);
  // The same fixed step as headless runs, paced to real time: the same input plays the same.
  runner.SetFixedStep(engine::HeadlessRunner::kFrameSeconds);
  if (options.screenshot.empty()) {
    // Played by a person: real speed when drawing is slow, and a pause while away. A
    // screenshot counts its frames, each drawn.
    runner.SetCatchUp(kCatchUpSteps);
    runner.SetPauseWhenAway(true);
  }
  bool shotFailed = false;
  if (!options.screenshot.empty()) {
    runner.SetAfterFrame([&](long frame) {
      if (frame != options.frames - 1) return;
      std::string error;
      if (!engine::Graphics::SaveScreenshot(options.screenshot, error)) {
        engine::log::Error("screenshot: {}", error);
        shotFailed = true;
      }
    });
  }
  runner.Run(scene, options.frames, beforeFrame);
  return shotFailed ? 1 : 0;
}
