/*
 * Checks when coroutines started on a component take their steps, and what ends them early. Host's
 * routines write the frame number into its log at each step, so a test runs a fixed number of
 * frames and compares strings. Frames have a fixed length, which makes every expected number
 * exact.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {

constexpr float kDt = 1.0f / 60.0f;

class Host : public Cloneable<Host> {
 public:
  std::vector<std::string> log;

  Routine Frames() {
    log.push_back("first@" + std::to_string(time().frameCount));
    co_await NextFrame{};
    log.push_back("second@" + std::to_string(time().frameCount));
    co_await NextFrame{};
    log.push_back("third@" + std::to_string(time().frameCount));
  }
  Routine Scaled(float s) {
    co_await WaitSeconds{s};
    log.push_back("scaled@" + std::to_string(time().frameCount));
  }
  Routine Real(float s) {
    co_await WaitRealSeconds{s};
    log.push_back("real@" + std::to_string(time().frameCount));
  }
  // Waits before its first entry, so starting it logs nothing and each later frame adds one tick.
  Routine Forever() {
    while (true) {
      co_await NextFrame{};
      log.push_back("tick");
    }
  }
  // The inner handle is written to the caller's variable, which must outlive this routine because
  // it is read again after the start.
  Routine Outer(RoutineHandle* inner) {
    *inner = StartRoutine(Scaled(0.1f));
    co_await *inner;
    log.push_back("outer@" + std::to_string(time().frameCount));
  }
};

struct Fixture {
  Scene scene;
  // Declared after the scene, because its initializer uses it.
  Host* host = scene.CreateObject("host")->Add<Host>();
  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene.RunFrame(kDt);
  }
};

TEST(RoutineTest, FirstStepRunsInsideTheCallThenOneStepAFrame) {
  Fixture f;
  f.host->StartRoutine(f.host->Frames());
  EXPECT_EQ(f.host->log, (std::vector<std::string>{"first@0"}));
  f.Frames(3);
  EXPECT_EQ(f.host->log, (std::vector<std::string>{"first@0", "second@1", "third@2"}));
  // The third frame finds nothing left to run: the routine ended in frame 2.
  EXPECT_EQ(f.scene.routines().RunningCount(), 0);
}

TEST(RoutineTest, ScaledWaitEndsInTheFirstFrameItHasPassed) {
  Fixture f;
  f.host->StartRoutine(f.host->Scaled(0.25f));
  // 0.25 s is 15 frames of 1/60 s; after 14 only about 0.233 s have passed.
  f.Frames(14);
  EXPECT_TRUE(f.host->log.empty());
  f.Frames(1);
  EXPECT_EQ(f.host->log, (std::vector<std::string>{"scaled@15"}));
}

TEST(RoutineTest, AtTimeScaleZeroOnlyRealWaitsEnd) {
  Fixture f;
  f.scene.time().speed = 0.0f;
  f.host->StartRoutine(f.host->Scaled(0.5f));
  f.host->StartRoutine(f.host->Real(0.5f));
  // Real waits count the frame time given to RunFrame before scaling, so 0.5 s ends at frame 30,
  // while the scaled wait is still pending after 120.
  f.Frames(120);
  EXPECT_EQ(f.host->log, (std::vector<std::string>{"real@30"}));
}

TEST(RoutineTest, StopDuringAWaitRunsNoFurtherStep) {
  Fixture f;
  RoutineHandle h = f.host->StartRoutine(f.host->Scaled(0.1f));
  EXPECT_TRUE(h.IsRunning());
  // Three frames are 0.05 s, halfway through the wait; the 30 after the stop would have ended it.
  f.Frames(3);
  f.host->StopRoutine(h);
  EXPECT_FALSE(h.IsRunning());
  f.Frames(30);
  EXPECT_TRUE(f.host->log.empty());
}

TEST(RoutineTest, RoutinesEndWhenTheObjectIsDeactivatedOrDestroyed) {
  Fixture f;
  f.host->StartRoutine(f.host->Forever());
  f.Frames(2);
  EXPECT_EQ(f.host->log.size(), 2u);
  f.host->object().SetActive(false);
  f.Frames(2);
  EXPECT_EQ(f.host->log.size(), 2u);

  Host* other = f.scene.CreateObject("other")->Add<Host>();
  RoutineHandle h = other->StartRoutine(other->Forever());
  f.scene.Destroy(&other->object());
  f.Frames(1);
  EXPECT_FALSE(h.IsRunning());
  // Counts the first host's routine too, so deactivating ended it rather than pausing it.
  EXPECT_EQ(f.scene.routines().RunningCount(), 0);
}

TEST(RoutineTest, AwaitingAnotherRoutineResumesAfterItEnds) {
  Fixture f;
  RoutineHandle inner;
  f.host->StartRoutine(f.host->Outer(&inner));
  f.Frames(6);
  // 0.1 s is 6 frames. The outer routine resumes one frame after the inner one ends, not in the
  // same frame.
  EXPECT_EQ(f.host->log, (std::vector<std::string>{"scaled@6"}));
  f.Frames(1);
  EXPECT_EQ(f.host->log.back(), "outer@7");
}

TEST(RoutineTest, InactiveObjectStartsNoRoutine) {
  Fixture f;
  f.host->object().SetActive(false);
  RoutineHandle h = f.host->StartRoutine(f.host->Frames());
  EXPECT_FALSE(h.IsRunning());
  // Frames would log inside the call, so the empty log shows that not even the first step ran.
  EXPECT_TRUE(f.host->log.empty());
}

}  // namespace
}  // namespace engine
