#pragma once
// Plays submitted strokes headless on a pool of worker threads, each attempt in a game scene of
// its own built as the program builds it (the game's managers are per scene), exactly as
// --replay plays a replay. The server believes an outcome only from here.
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

// What one worker does: `stroke` on `level` played in slot app::solver::kSingleLevelSlot.
Verdict PlayStroke(const game::LevelDescription& level, const Stroke& stroke);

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
