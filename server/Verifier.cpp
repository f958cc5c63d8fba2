/*
 * Replays strokes in a headless game and reports what came of them. Submit queues a job and
 * returns its future; a worker thread takes the oldest job, plays it in its own ReplayScene and
 * fulfils the promise with a verdict or an exception. mutex_ guards only the queue and stopping_,
 * so the workers play side by side.
 */
#include "server/Verifier.h"

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "app/solver/GameRun.h"
#include "app/solver/LevelProof.h"
#include "game/builder/EnemyCreator.h"
#include "game/play/PlayState.h"

namespace server {

namespace {

constexpr int kSceneUses = 256;
constexpr int kIdleSeconds = 5;

// The attempt in `run`, its level already in the catalogue's slot.
Verdict PlayIn(app::solver::GameRun& run, const Stroke& stroke) {
  run.Start(app::solver::kSingleLevelSlot);
  run.Frames(std::clamp(stroke.wait, 0, kMaxStrokeWait));
  run.Press();
  size_t points = std::min(stroke.points.size(), static_cast<size_t>(kMaxStrokePoints));
  for (size_t i = 0; i < points; ++i) run.Move(stroke.points[i]);
  run.Release();
  app::solver::Outcome outcome = run.WaitResult();
  Verdict verdict;
  verdict.cleared = outcome.cleared;
  // The game keeps a clear's budget this way (game/progress/LevelStats.cpp).
  const game::PlayState& play = *run.game().play;
  // 30 left of 40 gives 0.75, so best is 750; a start amount of zero gives 0.
  float left = play.startTimeAmount > 0 ? play.timeAmount / play.startTimeAmount : 0.0f;
  verdict.best = static_cast<int>(std::lround(std::clamp(left, 0.0f, 1.0f) * 1000));
  verdict.outcome = outcome.Describe();
  return verdict;
}

}  // namespace

Verdict PlayStroke(const game::LevelDescription& level, const Stroke& stroke) {
  app::solver::GameRun run(app::solver::CatalogueWith(level));
  return PlayIn(run, stroke);
}

// Defined here because the header only declares GameRun, and unique_ptr needs the whole type to
// delete it.
ReplayScene::ReplayScene() = default;
ReplayScene::~ReplayScene() = default;

void ReplayScene::Drop() {
  run_.reset();
  uses_ = 0;
}

Verdict ReplayScene::Play(const game::LevelDescription& level, const Stroke& stroke) {
  std::shared_ptr<const game::LevelCatalogue> catalogue = app::solver::CatalogueWith(level);
  if (run_ && !run_->BackToStartMenu()) run_.reset();
  if (run_) {
    // The level builder reads its catalogue at each start: the next level goes in its slot.
    run_->game().play->enemyCreator->catalogue = std::move(catalogue);
  } else {
    run_ = std::make_unique<app::solver::GameRun>(std::move(catalogue));
    uses_ = 0;
  }
  Verdict verdict;
  try {
    verdict = PlayIn(*run_, stroke);
  } catch (...) {
    // An attempt that threw leaves the scene in an unknown state, so the next one builds its own.
    run_.reset();
    throw;
  }
  if (!verdict.cleared || ++uses_ >= kSceneUses) {
    run_.reset();
    uses_ = 0;
  }
  return verdict;
}

Verifier::Verifier(size_t workers, size_t queue) : queueLimit_(std::max<size_t>(queue, 1)) {
  // hardware_concurrency may return 0 when it cannot tell, hence at least one.
  if (workers == 0) workers = std::max(1u, std::thread::hardware_concurrency());
  for (size_t i = 0; i < workers; ++i) threads_.emplace_back([this] { Work(); });
}

Verifier::~Verifier() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  ready_.notify_all();
  // Workers return only once the queue is empty, so jobs already accepted are still played and the
  // join waits for them.
  for (std::thread& t : threads_) t.join();
}

std::optional<std::future<Verdict>> Verifier::Submit(game::LevelDescription level, Stroke stroke) {
  std::lock_guard lock(mutex_);
  if (jobs_.size() >= queueLimit_) return std::nullopt;
  Job& job = jobs_.emplace_back(Job{std::move(level), std::move(stroke), {}});
  // Taken under the lock, before a worker can move the job out of the queue.
  std::future<Verdict> future = job.result.get_future();
  ready_.notify_one();
  return future;
}

void Verifier::Work() {
  ReplayScene scene;
  for (;;) {
    Job job;
    {
      std::unique_lock lock(mutex_);
      auto due = [&] { return stopping_ || !jobs_.empty(); };
      // A worker idle for a while gives its scene's memory back.
      if (!ready_.wait_for(lock, std::chrono::seconds(kIdleSeconds), due)) {
        // uses() is 0 after a Drop, so a worker that stays idle does not trim again every 5 s.
        if (scene.uses() > 0) {
          // Tearing down a scene must not hold up Submit or the other workers.
          lock.unlock();
          scene.Drop();
          malloc_trim(0);
        }
        continue;
      }
      // The wait ended with no job, so stopping_ is set.
      if (jobs_.empty()) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    try {
      job.result.set_value(scene.Play(job.level, job.stroke));
    } catch (...) {
      // The failure reaches whoever holds the future, and the worker goes on to the next job.
      job.result.set_exception(std::current_exception());
    }
  }
}

}  // namespace server
