#include <gtest/gtest.h>

#include "tools/synth/Loop.h"
#include "tools/synth/Score.h"

namespace synth {
namespace {

TEST(LoopTest, TailsPastTheEndWrapToTheStart) {
  Loop loop(100);
  loop.Add(95, Mono(10, 1.0f), 1.0f);
  for (int i = 0; i < 100; ++i) {
    bool covered = i >= 95 || i < 5;
    EXPECT_NEAR(loop.l[i], covered ? 1.0f : 0.0f, 1e-6f) << i;
    EXPECT_NEAR(loop.l[i], loop.r[i], 1e-6f) << "centre pan is even";
  }
}

TEST(LoopTest, LoopedEffectsRingOnIntoTheStart) {
  // An impulse near the end: a looped echo must repeat it early in the loop.
  Loop dry(1000), wet(1000);
  dry.Add(990, Mono{1.0f}, 1.0f);
  PingPong echo(50, 0.5f, 20000.0f);
  RunLooped(dry, wet, echo);
  float early = 0.0f;
  for (int i = 0; i < 100; ++i) early += std::fabs(wet.l[i]) + std::fabs(wet.r[i]);
  EXPECT_GT(early, 0.1f);
}

TEST(ScoreTest, NotesAndSwing) {
  EXPECT_EQ(Pitch("A4"), 69);
  EXPECT_EQ(Pitch("C#5"), 73);
  EXPECT_EQ(Pitch("Bb3"), 58);
  EXPECT_THROW(Pitch("H2"), std::invalid_argument);
  auto line = Line("C5/2 r/1 E5/1", 0.5f, 4.0f);
  ASSERT_EQ(line.size(), 2u);
  EXPECT_FLOAT_EQ(line[1].beat, 5.5f);
  EXPECT_THROW(Line("C5", 0.5f, 0.0f), std::invalid_argument);
  // The off-beat eighth lands on the third triplet; beats stay put.
  EXPECT_FLOAT_EQ(Swing(2.5f), 2.0f + 2.0f / 3.0f);
  EXPECT_FLOAT_EQ(Swing(3.0f), 3.0f);
}

}  // namespace
}  // namespace synth
