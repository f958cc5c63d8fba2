/*
 * Feeds short session scripts to the parser as text and checks the steps or the single error that
 * come back. The first test runs one script through each kind of step and looks at the parsed
 * fields; the second pairs faulty lines with their exact messages. Nothing is played here: only
 * the ScriptLoad result is looked at, which carries either steps or an error.
 */
#include <gtest/gtest.h>

#include "app/SessionScript.h"

namespace app {
namespace {

TEST(SessionScriptTest, ReadsEveryStepAndSkipsCommentsAndBlankLines) {
  ScriptLoad load = ParseSessionScript(
      "# a session\n"
      "\n"
      "wait 0.5\n"
      "click StartMenuCanvas/btn_start   # play\n"
      "path 0.8 10,1.5 10,12 9.5,20\n"
      "key back\n"
      "shot /tmp/x.png\n"
      "expect screen stage\n"
      "expect level 3\n"
      "expect state 0 2\n"
      "expect quit\n",
      "s.txt");
  ASSERT_TRUE(load.ok()) << load.error;
  const auto& s = load.script.steps;
  ASSERT_EQ(s.size(), 9u);
  EXPECT_EQ(s[0].kind, ScriptStep::Kind::Wait);
  EXPECT_FLOAT_EQ(s[0].seconds, 0.5f);
  EXPECT_EQ(s[0].line, 3);
  EXPECT_EQ(s[1].text, "StartMenuCanvas/btn_start");
  EXPECT_EQ(s[2].points.size(), 3u);
  EXPECT_EQ(s[2].points[2], engine::Vec2(9.5f, 20.0f));
  EXPECT_EQ(s[3].kind, ScriptStep::Kind::Key);
  EXPECT_EQ(s[4].text, "/tmp/x.png");
  EXPECT_EQ(s[5].a, 3);  // stage
  EXPECT_EQ(s[6].a, 3);
  EXPECT_EQ(s[7].a, 0);
  EXPECT_EQ(s[7].b, 2);
  EXPECT_EQ(s[8].text, "quit");
}

TEST(SessionScriptTest, AFaultNamesTheFileTheLineAndWhat) {
  struct Case {
    const char* text;
    const char* error;
  };
  // Only the first entry names Case: that fixes the type of the braced list, and the other entries
  // convert to it.
  for (Case c : {
           Case{"wait\n", "s.txt:1: wait needs one duration in seconds, 0 or more"},
           {"\n\nwait -1\n", "s.txt:3: wait needs one duration in seconds, 0 or more"},
           {"wait 1s\n", "s.txt:1: wait needs one duration in seconds, 0 or more"},
           {"jump\n", "s.txt:1: unknown step \"jump\""},
           {"path 1 10,2\n", "s.txt:1: path needs a duration above 0 and at least two points x,z"},
           {"path 1 10,2 11\n", "s.txt:1: path point \"11\" is not x,z"},
           {"key escape\n", "s.txt:1: key knows only \"back\""},
           {"expect screen menu\n", "s.txt:1: unknown screen \"menu\""},
           {"expect state 88 1\n",
            "s.txt:1: expect state needs a level index (0 to 87) and a state (0 to 2)"},
           {"expect colour\n", "s.txt:1: unknown check \"colour\""},
       }) {
    ScriptLoad load = ParseSessionScript(c.text, "s.txt");
    EXPECT_EQ(load.error, c.error) << c.text;
    // A fault leaves no steps behind, so a caller can't play the first half of a broken script.
    EXPECT_TRUE(load.script.steps.empty()) << c.text;
  }
  // A file that can't be opened has no line to name, so the message holds just the path and the
  // reason.
  EXPECT_EQ(LoadSessionScript("/no/such/script.txt").error,
            "/no/such/script.txt: cannot open the script");
}

}  // namespace
}  // namespace app
