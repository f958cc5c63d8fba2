#include <gtest/gtest.h>

#include "TweenTestSupport.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

using SequenceTest = TweenFixture;

// Moves and waits as the looping levels make them: move 0.5 s, wait 1 s, for each point.
Sequence MakeRound(MotionSystem& tweens, SceneObject& o, std::initializer_list<Vec3> points) {
  Sequence s = tweens.MakeSequence();
  for (Vec3 p : points) s.Append(tweens.Move(o, p, 0.5f)).AppendInterval(1.0f);
  s.SetPasses(kEndless);
  return s;
}

TEST_F(SequenceTest, LoopingSequenceOfMovesAndWaits) {
  Sequence s = MakeRound(tweens, *mover, {{10, 0, 0}, {10, 0, 10}, {0, 0, 0}});
  EXPECT_FLOAT_EQ(s.duration(), 4.5f);
  Run(0.25f);
  ExpectNear(At(), {7.5f, 0, 0});  // the moves keep the default ease (fast start)
  Run(0.25f);
  ExpectNear(At(), {10, 0, 0});
  Run(1.0f);
  ExpectNear(At(), {10, 0, 0});  // waiting
  Run(0.5f);
  ExpectNear(At(), {10, 0, 10});
  Run(2.5f);
  ExpectNear(At(), {0, 0, 0});  // end of the first pass
  Run(0.5f);
  ExpectNear(At(), {10, 0, 0});  // the second pass starts over
  Run(4.0f);
  ExpectNear(At(), {0, 0, 0});
  EXPECT_EQ(tweens.RunningCount(), 1);
}

TEST_F(SequenceTest, SequenceDelayAppliesOnceToTheWhole) {
  Sequence s = MakeRound(tweens, *mover, {{10, 0, 0}, {0, 0, 0}});
  s.SetDelay(0.2f);
  Run(0.2f);
  ExpectNear(At(), {0, 0, 0});
  Run(0.5f);
  ExpectNear(At(), {10, 0, 0});
  Run(2.5f);  // 3.2 s: one 3 s pass after the delay, the next pass just begun
  ExpectNear(At(), {0, 0, 0});
  Run(0.5f);
  ExpectNear(At(), {10, 0, 0});
}

TEST_F(SequenceTest, YoyoPlaysTheMovesBackwards) {
  Sequence s = tweens.MakeSequence();
  s.Append(tweens.Move(*mover, {10, 0, 0}, 1.0f).SetEasing(Ease::Linear))
      .Append(tweens.Move(*mover, {10, 0, 10}, 1.0f).SetEasing(Ease::Linear));
  s.SetPasses(kEndless, LoopType::Yoyo);
  Run(2.5f);
  ExpectNear(At(), {10, 0, 5});
  Run(1.0f);
  ExpectNear(At(), {5, 0, 0});
  Run(0.5f);
  ExpectNear(At(), {0, 0, 0});
}

TEST_F(SequenceTest, EndsWhenItsObjectIsDestroyed) {
  Sequence s = MakeRound(tweens, *mover, {{10, 0, 0}});
  Run(0.3f);
  scene.Destroy(mover);
  Run(0.1f);
  EXPECT_FALSE(s.isActive());
  EXPECT_EQ(tweens.RunningCount(), 0);
}

TEST_F(SequenceTest, RefusesMotionsOnceItHasBegun) {
  Sequence s = MakeRound(tweens, *mover, {{10, 0, 0}});
  Run(0.1f);
  LogCapture log;
  log::SetStderrEnabled(false);
  Tween late = tweens.Move(*mover, {0, 0, 5}, 1.0f);
  s.Append(late);
  log::SetStderrEnabled(true);
  EXPECT_EQ(log.Count("sequence"), 1);
  EXPECT_FLOAT_EQ(s.duration(), 1.5f);
  EXPECT_TRUE(late.isActive());  // still a motion of its own
}

}  // namespace
}  // namespace engine
