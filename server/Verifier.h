#pragma once
// Plays submitted strokes headless on a pool of worker threads, each with a game scene of its
// own built as the program builds it (the game's managers are per scene), as --replay plays a
// replay. Building a scene is most of a fresh replay's cost, so a worker keeps its scene: after
// a clear it goes back to the start menu with the back key, as a player would, and plays the
// next level in the same slot. An attempt that did not clear, or a scene that does not get back
// to the start menu, costs the worker its scene; so do 256 attempts, to bound what a long-lived
// scene might gather, and 5 s without work, to give its memory back. The server believes an outcome
// only from here.
#include <condition_variable>
#include <deque>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/solver/Attempt.h"

namespace app::solver {
class GameRun;
}
#include "game/levels/LevelCatalogue.h"

namespace server {

// Caps on what a stroke may hold: a stroke longer than this is refused before it is played.
inline constexpr int kMaxStrokePoints = 1500;
inline constexpr int kMaxStrokeWait = 600;

struct Stroke {
  int wait = 0;
  std::vector<engine::Vec2> points;
};

struct Verdict {
  bool cleared = false;
  int best = 0;         // the budget left at the result, in thousandths, as the game keeps it
  std::string outcome;  // what the replay did, in words
};

// `stroke` on `level` played in slot app::solver::kSingleLevelSlot of a fresh scene.
Verdict PlayStroke(const game::LevelDescription& level, const Stroke& stroke);

// A worker's scene, kept from one attempt to the next.
class ReplayScene {
 public:
  ReplayScene();
  ~ReplayScene();
  // The same verdict as PlayStroke's.
  Verdict Play(const game::LevelDescription& level, const Stroke& stroke);
  // Attempts played in the scene now kept (0: the next builds a new one).
  int uses() const { return uses_; }
  // Lets the scene go (a worker idle for 5 s gives its memory back).
  void Drop();

 private:
  std::unique_ptr<app::solver::GameRun> run_;
  int uses_ = 0;
};

class Verifier {
 public:
  // `workers` threads (0: one a core); at most `queue` attempts waiting.
  Verifier(size_t workers, size_t queue);
  ~Verifier();
  Verifier(const Verifier&) = delete;
  Verifier& operator=(const Verifier&) = delete;

  // The verdict to come, or nothing when the queue is full.
  std::optional<std::future<Verdict>> Submit(game::LevelDescription level, Stroke stroke);
  size_t workers() const { return threads_.size(); }

 private:
  struct Job {
    game::LevelDescription level;
    Stroke stroke;
    std::promise<Verdict> result;
  };
  void Work();

  size_t queueLimit_;
  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<Job> jobs_;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace server
