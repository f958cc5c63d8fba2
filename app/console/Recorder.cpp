#include "app/console/Recorder.h"

#include <algorithm>
#include <charconv>
#include <ctime>

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/ui/Image.h"
#include "game/play/ArrowPath.h"
#include "game/play/PlayState.h"
#include "game/play/Player.h"
#include "game/progress/DataManager.h"
#include "game/ui/UIManager.h"

namespace app::console {

namespace {

using Kind = Command::Kind;

Command At(Kind kind, engine::Vec3 p) {
  Command c = Command::Of(kind);
  c.point = {p.x, p.z};
  return c;
}

// The sequence number of a replay file ("000123.txt"), or -1 for anything else.
long SequenceOf(const std::filesystem::path& file) {
  std::string stem = file.stem().string();
  if (file.extension() != ".txt" || stem.size() != 6) return -1;
  long n = -1;
  auto [ptr, ec] = std::from_chars(stem.data(), stem.data() + stem.size(), n);
  return ec == std::errc() && ptr == stem.data() + stem.size() ? n : -1;
}

std::string Today() {
  std::time_t now = std::time(nullptr);
  char buffer[32];
  std::tm tm{};
  localtime_r(&now, &tm);
  std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M", &tm);
  return buffer;
}

}  // namespace

Recorder::Recorder(engine::Scene& scene, std::filesystem::path directory)
    : scene_(scene), directory_(std::move(directory)) {}

std::filesystem::path Recorder::LevelFolder(int level) const {
  return directory_ / ("level_" + std::to_string(level + 1));
}

void Recorder::Begin(int level) {
  phase_ = Phase::Fading;
  level_ = level;
  waited_ = 0;
  pressedInFade_ = false;
  recorder_.Reset(nullptr);
  attempt_ = Script{};
  Add(Command::Of(Kind::Start, level));
}

void Recorder::Add(Command c) {
  c.line = static_cast<int>(attempt_.commands.size()) + 1;
  attempt_.commands.push_back(std::move(c));
}

void Recorder::Observe() {
  game::PlayState* gm = game::PlayState::instance(scene_);
  game::UIManager* ui = game::UIManager::instance(scene_);
  game::DataManager* data = game::DataManager::instance(scene_);
  if (!gm || !ui || !data || !gm->player) return;
  game::Player& player = *gm->player;

  bool fading = ui->img_fade && ui->img_fade->object().activeInTree();
  // Only StartGame turns touch on: a level has started in this frame. The screens start
  // levels at the black of a fade, as `start` does; one started without (--level) cannot be
  // replayed from the start menu and is not kept.
  bool touch = gm->isEnableTouch;
  // A watched clear is the kept one played again: nothing to keep.
  if (touch && !touch_ && fading && !gm->watching()) Begin(data->gameLevel);
  touch_ = touch;
  if (phase_ == Phase::Idle) return;

  bool inLevel = ui->currentMenuState == game::eMenuState::inGame ||
                 ui->currentMenuState == game::eMenuState::result;
  if (!inLevel && phase_ != Phase::Fading) {
    phase_ = Phase::Idle;  // left for the menus before a result: nothing to keep
    return;
  }
  game::ArrowPath* path = player.tmpArrowPath.Get();
  bool pressed = path && path != recorder_.Get();

  switch (phase_) {
    case Phase::Idle:
      break;
    case Phase::Fading:
      if (pressed) {
        // `start` ends with the fade; an earlier press is replayed as soon as it has ended.
        pressedInFade_ = true;
      } else if (!fading) {
        phase_ = Phase::Waiting;
        break;
      } else {
        break;
      }
      [[fallthrough]];
    case Phase::Waiting:
      if (!pressed) {
        ++waited_;
        break;
      }
      if (waited_ > 0) Add(Command::Of(Kind::Frames, waited_));
      recorder_.Reset(path);
      Add(At(Kind::Press, path->lastPoint));
      phase_ = Phase::Drawing;
      break;
    case Phase::Drawing: {
      if (path && path == recorder_.Get() && path->isPathCreateAble) {
        Add(At(Kind::Move, path->mouseWorldPos));  // the finger as the recorder read it
        break;
      }
      // The path ended this frame: by the release, or by an empty budget as a point was
      // recorded (that point is the path's last).
      bool released = scene_.System<engine::Input>().pointerReleasedThisFrame();
      const game::Arrow* arrow = player.arrow.Get();
      if (!released && arrow && arrow->arrowPaths && !arrow->arrowPaths->empty()) {
        Add(At(Kind::Move, arrow->arrowPaths->back()));
      }
      Add(Command::Of(Kind::Release));
      Add(Command::Of(Kind::WaitResult, kDefaultResultFrames));
      phase_ = Phase::Flying;
      break;
    }
    case Phase::Flying:
      if (ui->currentMenuState == game::eMenuState::result) {
        Finish(ui->clear && ui->clear->activeFlag());
      }
      break;
  }
}

void Recorder::Finish(bool cleared) {
  phase_ = Phase::Idle;
  last_ = attempt_;
  std::string text = "# Flightline replay: level " + std::to_string(level_ + 1) + " (index " +
                     std::to_string(level_) + "), " + (cleared ? "cleared" : "failed") + ", " +
                     Today() + ".\n# Play it with: flightline --replay FILE\n";
  if (pressedInFade_) {
    text += "# The press came before the level's fade had ended; it is replayed at the end.\n";
  }
  Write(level_, text + FormatScript(attempt_));
}

void Recorder::Write(int level, const std::string& text) {
  lastFile_.clear();
  std::filesystem::path folder = LevelFolder(level);
  if (std::string error = engine::CreateOwnerOnlyDirectory(folder); !error.empty()) {
    engine::log::Warning("replay not kept: {}", error);
    return;
  }
  std::vector<std::pair<long, std::filesystem::path>> kept;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    long n = SequenceOf(entry.path());
    if (n >= 0) kept.emplace_back(n, entry.path());
  }
  std::sort(kept.begin(), kept.end());
  if (!kept.empty() && kept.back().first >= 999999) {
    // A million attempts later: number the kept ones from 1 again, in their order.
    for (size_t i = 0; i < kept.size(); ++i) {
      char renamed[32];
      std::snprintf(renamed, sizeof renamed, "%06zu.txt", i + 1);
      std::filesystem::rename(kept[i].second, folder / renamed, ec);
      kept[i] = {static_cast<long>(i + 1), folder / renamed};
    }
  }
  long next = kept.empty() ? 1 : kept.back().first + 1;
  char name[32];
  std::snprintf(name, sizeof name, "%06ld.txt", next);
  std::filesystem::path file = folder / name;
  if (std::string error = engine::WriteFileAtomically(file, text); !error.empty()) {
    engine::log::Warning("replay not kept: {}", error);
    return;
  }
  lastFile_ = file;
  last_.file = file.string();
  ++written_;
  kept.emplace_back(next, file);
  // The newest 20 stay.
  std::sort(kept.begin(), kept.end());
  for (size_t i = 0; i + kKeptPerLevel < kept.size(); ++i) {
    std::filesystem::remove(kept[i].second, ec);
  }
}

}  // namespace app::console
