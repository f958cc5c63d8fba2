#include <gtest/gtest.h>

#include "game/editor/LevelDraft.h"
#include "game/levels/LevelCatalogueFormat.h"

namespace game {
namespace {

TEST(LevelDraftTest, BuildsEveryKindAndMotionAndUndoesAndRedoesEachStep) {
  LevelDraft d;
  EXPECT_EQ(d.Check(), "the level has no target yet");
  ASSERT_EQ(d.Place(332, TargetKind::Plain), "");
  ASSERT_EQ(d.Place(200, TargetKind::Fat), "");
  ASSERT_EQ(d.Place(300, TargetKind::Bomb), "");
  ASSERT_EQ(d.Place(120, TargetKind::Mars), "");
  ASSERT_EQ(d.SetMotion(1, MotionType::Swing, {210}, 2), "");
  ASSERT_EQ(d.SetMotion(2, MotionType::Path, {310, 400}, 3), "");
  ASSERT_EQ(d.SetMotion(0, MotionType::Sequence, {330, 340}, 0), "");
  ASSERT_EQ(d.SetTurning(2, false), "");
  EXPECT_EQ(FormatLevelLines(d.level()),
            "#1 E332 seq(330 340)\n#2 F200 swing 210 2s\n#3 B300 still path(310 400) 3s\n"
            "#4 M120\n");
  EXPECT_EQ(d.Check(), "");

  ASSERT_EQ(d.Move(3, 125), "");
  ASSERT_EQ(d.Remove(0), "");
  // Removing target 0 shifts the later ones down, so the target moved to 125 goes from index 3 to
  // 2 and is printed as #3.
  EXPECT_EQ(d.TargetAt(125), 2);
  EXPECT_EQ(d.TargetAt(332), -1);
  EXPECT_EQ(FormatLevelLines(d.level()),
            "#1 F200 swing 210 2s\n#2 B300 still path(310 400) 3s\n#3 M125\n");
  ASSERT_TRUE(d.Undo());  // the removal
  ASSERT_TRUE(d.Undo());  // the move
  EXPECT_EQ(d.target(3).point, 120);
  EXPECT_EQ(d.target(0).number, 1);
  ASSERT_TRUE(d.Redo());
  EXPECT_EQ(d.target(3).point, 125);
  // A new change drops what could still be redone.
  ASSERT_EQ(d.SetKind(3, TargetKind::Plain), "");
  EXPECT_FALSE(d.CanRedo());
  EXPECT_EQ(d.target(3).kind, TargetKind::Plain);
  // Ten steps remain: eight edits built the level, two undos and one redo left the move standing
  // as the ninth, and SetKind made the tenth.
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(d.Undo());
  EXPECT_FALSE(d.Undo());
  EXPECT_EQ(d.count(), 0);
}

TEST(LevelDraftTest, RefusesWhatTheLoaderWouldAndChangesNothing) {
  LevelDraft d;
  ASSERT_EQ(d.Place(10, TargetKind::Bomb), "");
  EXPECT_EQ(d.Check(), "the level needs a target to destroy (plain, fat or Mars)");
  struct Case {
    std::string got, error;
  } cases[] = {
      {d.Place(665, TargetKind::Plain), "point 665 is off the grid"},
      {d.Move(0, -1), "point -1 is off the grid"},
      {d.Remove(3), "there is no target #4"},
      {d.SetMotion(0, MotionType::Swing, {1, 2}, 2), "a swing goes to one far point"},
      {d.SetMotion(0, MotionType::Path, {}, 2), "a path or a sequence needs at least one point"},
      {d.SetMotion(0, MotionType::Swing, {20}, 0), "draft:1: target #1, swing: duration of 0s"},
  };
  // Only the start of each message has to match, since the loader's own errors may go on after the
  // expected text.
  for (const Case& c : cases) EXPECT_EQ(c.got.rfind(c.error, 0), 0u) << c.got;
  EXPECT_EQ(FormatLevelLines(d.level()), "#1 B10\n");
  // The one successful Place is all there is to undo, which shows that none of the six refusals
  // was recorded.
  ASSERT_TRUE(d.Undo());
  EXPECT_FALSE(d.Undo());
}

// Each change chooses what it made or changed; undo and redo bring back the choice of the level
// they restore, so an undone deletion is chosen again.
TEST(LevelDraftTest, UndoAndRedoBringBackTheChoiceThatWentWithTheLevel) {
  LevelDraft d;
  ASSERT_EQ(d.Place(10, TargetKind::Plain), "");
  ASSERT_EQ(d.Place(20, TargetKind::Fat), "");
  EXPECT_EQ(d.chosen(), 1);  // the one placed
  d.Choose(0);
  ASSERT_EQ(d.Move(0, 30), "");
  EXPECT_EQ(d.chosen(), 0);
  ASSERT_EQ(d.Remove(0), "");
  EXPECT_EQ(d.chosen(), -1);
  struct Step {
    bool undo;
    int chosen, count;
  } steps[] = {
      {true, 0, 2},    // the deletion undone: the deleted target back, chosen
      {true, 0, 2},    // the move undone: still the moved one
      {false, 0, 2},   // the move again
      {false, -1, 1},  // the deletion again: nothing chosen
      {true, 0, 2},   {true, 0, 2},
      {true, 0, 1},  // the second place undone: the first target, chosen before it was made
  };
  for (const Step& s : steps) {
    ASSERT_TRUE(s.undo ? d.Undo() : d.Redo());
    EXPECT_EQ(d.count(), s.count);
    EXPECT_EQ(d.chosen(), s.chosen);
  }
  d.Choose(7);  // no such target: none
  EXPECT_EQ(d.chosen(), -1);
}

TEST(LevelDraftTest, GridPointsMatchTheField) {
  float x = 0, z = 0;
  GridPointPosition(332, x, z);
  EXPECT_EQ(x, 10);
  EXPECT_EQ(z, 22);
  EXPECT_EQ(GridPointNear(10.3f, 21.6f), 332);
  EXPECT_EQ(GridPointNear(0.4f, 4.6f), -1);
  EXPECT_EQ(GridPointNear(19, 39), 664);
}

}  // namespace
}  // namespace game
