/*
 * Closures posted to a scene's main-thread queue wait until the scene runs a frame, then run on
 * the thread that called it. The tests take the shared queue from the scene, post from one or
 * several threads and drive it with RunFrame. A queue kept after its scene is gone still holds
 * what it is given.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/platform/internal/MainThread.h"

namespace engine {
namespace {

constexpr float kDt = 1.0f / 60.0f;

TEST(MainThreadTest, StepsPostedFromOtherThreadsRunOnTheMainThreadInTheNextFrame) {
  Scene scene;
  auto queue = scene.System<MainThread>().queue();
  const std::thread::id main = std::this_thread::get_id();
  std::vector<int> ran;  // touched by the main thread only
  std::vector<std::thread> posters;
  for (int t = 0; t < 4; ++t) {
    posters.emplace_back([&, t] {
      for (int i = 0; i < 50; ++i) {
        queue->Post([&, t] {
          EXPECT_EQ(std::this_thread::get_id(), main);
          ran.push_back(t);
        });
      }
    });
  }
  // Joining first means all 4 * 50 = 200 posts are queued before the frame runs.
  for (auto& p : posters) p.join();
  EXPECT_TRUE(ran.empty());  // nothing runs until a frame takes it
  scene.RunFrame(kDt);
  EXPECT_EQ(ran.size(), 200u);
}

TEST(MainThreadTest, AStepPostedByAStepWaitsForTheNextFrame) {
  Scene scene;
  auto queue = scene.System<MainThread>().queue();
  std::vector<long> frames;
  queue->Post([&] {
    frames.push_back(scene.time().frameCount);
    queue->Post([&] { frames.push_back(scene.time().frameCount); });
  });
  scene.RunFrame(kDt);
  scene.RunFrame(kDt);
  // The inner step was posted during frame 1, so {1, 1} would mean it was drained too early.
  EXPECT_EQ(frames, (std::vector<long>{1, 2}));
}

TEST(MainThreadTest, AQueueOutlivingItsSceneTakesPostsAndRunsNothing) {
  std::shared_ptr<MainThreadQueue> queue;
  {
    Scene scene;
    queue = scene.System<MainThread>().queue();
  }
  bool ran = false;
  queue->Post([&] { ran = true; });
  EXPECT_EQ(queue->pending(), 1u);
  EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace engine
