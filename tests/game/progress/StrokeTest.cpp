// A stroke's text: it reads back as the very same floats and frames, and a damaged one is
// refused with the line and what is wrong.
#include <gtest/gtest.h>

#include "game/progress/Stroke.h"

namespace game {
namespace {

TEST(StrokeTest, TextReadsBackExactly) {
  Stroke s;
  s.pressFrame = 37;
  // Six significant digits would turn 10.099999 into 10.1, so the text must carry enough digits
  // for each float. It holds only X and Z, so every y here is the play plane's 0.5; another height
  // would not come back.
  s.press = {10.099999f, 0.5f, 1.7200027f};
  s.fingers = {s.press, {10.3f, 0.5f, 2.5f}, {1e-7f, 0.5f, -9999.875f}, {1.0f / 3.0f, 0.5f, 42.0f}};
  // A stroke still without its release must survive the trip too, as an empty releaseFrame.
  for (std::optional<long> release : {std::optional<long>(95), std::optional<long>()}) {
    s.releaseFrame = release;
    std::string error;
    std::optional<Stroke> back = ParseStroke(FormatStroke(s), error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(*back, s);
  }
}

TEST(StrokeTest, ADamagedStrokeIsRefusedSayingWhere) {
  struct Case {
    const char* text;
    const char* error;
  };
  // Faults of the whole text name no line; the others count lines from 1. A release must come
  // strictly after the press, so frame 3 after a press at 3 is refused.
  for (Case c : {
           Case{"", "no press"},
           {"press 3 1 2\n", "no finger after the press"},
           {"move 1 2\n", "line 1: a move before the press"},
           {"press 3 1 2\npress 4 1 2\n", "line 2: a second press"},
           {"press -3 1 2\nmove 1 2\n", "line 1: expected \"press FRAME X Z\""},
           {"press 3 1\nmove 1 2\n", "line 1: expected \"press FRAME X Z\""},
           {"press 3 1 2\nmove 1 nan\n", "line 2: expected \"move X Z\""},
           {"press 3 1 2\nmove 1 2 3\n", "line 2: expected \"move X Z\""},
           {"press 3 1 2\nmove 1 2\nrelease 3\n",
            "line 3: expected \"release FRAME\" after the press's frame"},
           {"press 3 1 2\nmove 1 2\nrelease 9\nmove 1 2\n",
            "line 4: nothing may follow the release"},
           {"press 3 1 2\nfly 1 2\n", "line 2: unknown command \"fly\""},
       }) {
    std::string error;
    EXPECT_FALSE(ParseStroke(c.text, error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}

// Frames go in as the scene's count and are kept relative to Begin: 140 - 100 = 40 for the press,
// 142 - 100 = 42 for the release. Of the four finger points, only the two between press and
// release are kept.
TEST(StrokeTest, TheTapeCountsFromTheLevelStartAndStopsAtTheRelease) {
  StrokeTape tape;
  tape.Begin(100);
  EXPECT_EQ(tape.stroke(), nullptr);
  tape.Finger({1, 0.5f, 1});  // no press yet: nothing
  tape.Press(140, {10, 0.5f, 2});
  tape.Finger({10, 0.5f, 2});
  tape.Finger({10, 0.5f, 3});
  tape.Release(142);
  tape.Finger({10, 0.5f, 4});  // after the release: not the stroke's
  ASSERT_NE(tape.stroke(), nullptr);
  EXPECT_EQ(tape.stroke()->pressFrame, 40);
  EXPECT_EQ(tape.stroke()->fingers.size(), 2u);
  EXPECT_EQ(tape.stroke()->releaseFrame, 42);
  tape.Begin(200);  // the next attempt starts empty
  EXPECT_EQ(tape.stroke(), nullptr);
}

}  // namespace
}  // namespace game
