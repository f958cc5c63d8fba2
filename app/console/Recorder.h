#pragma once
// Replays: every attempt played in the window is written to the data directory as a script
// that plays it again, frame for frame (replays/level_<number>/<sequence>.txt, the last 20 of
// each level kept):
//
//   start 5                 the level (index), from the start menu, to the end of its fade
//   frames 37               the frames waited before the press
//   press 10.1 1.72         the press on the launcher, where it was
//   move 10.3 2.5           the finger, frame by frame, while the path was drawn
//   ...
//   release
//   wait-result
//
// The game runs a fixed 1/60 s a frame in the window as headless, and nothing random decides
// a shot, so the same input gives the same attempt. An attempt is kept once it has a result;
// one left for the menus before then is dropped.
#include <filesystem>
#include <string>
#include <vector>

#include "app/console/Script.h"
#include "engine/core/Handle.h"

namespace engine {
class Scene;
}
namespace game {
class ArrowPath;
}

namespace app::console {

class Recorder {
 public:
  static constexpr int kKeptPerLevel = 20;

  // Writes into `directory` (usually the data directory's "replays").
  Recorder(engine::Scene& scene, std::filesystem::path directory);
  // After every frame.
  void Observe();

  // The replay of the attempt that ended last, and where it went (empty when it could not be
  // written; the reason was logged).
  const Script& lastReplay() const { return last_; }
  const std::filesystem::path& lastFile() const { return lastFile_; }
  int written() const { return written_; }

  // The folder of one level's replays.
  std::filesystem::path LevelFolder(int level) const;

 private:
  enum class Phase { Idle, Fading, Waiting, Drawing, Flying };
  void Begin(int level);
  void Add(Command c);
  void Finish(bool cleared);
  void Write(int level, const std::string& text);

  engine::Scene& scene_;
  std::filesystem::path directory_;
  Phase phase_ = Phase::Idle;
  bool touch_ = false;  // isEnableTouch after the last frame
  int level_ = 0;
  long waited_ = 0;
  bool pressedInFade_ = false;
  engine::Handle<game::ArrowPath> recorder_;
  Script attempt_;
  Script last_;
  std::filesystem::path lastFile_;
  int written_ = 0;
};

}  // namespace app::console
