/*
 * Checks the script language from text to commands and back, along with the state paths that
 * expect reads. No scene is built: the parser, the formatter and the path readers work on strings
 * and hand-made JSON alone. The file name given to the parser serves to label its errors, and a
 * text with a fault yields an error and no commands. One test also holds the parser against the
 * game's own reader of move lines, so a change to either must keep the two in step.
 */
#include <gtest/gtest.h>

#include "app/console/Script.h"
#include "app/console/StatePaths.h"
#include "game/levels/ReplayLine.h"

namespace app::console {
namespace {

using Kind = Command::Kind;

// Covers each form once, with and without the optional parts. The indices below count commands,
// not lines.
TEST(ScriptTest, ReadsEveryCommandAndSkipsCommentsAndBlankLines) {
  ScriptParse parse = ParseScript(
      "# a session\n"
      "\n"
      "frames 30\n"
      "tap level_3/btn_select   # the third entry\n"
      "key back\n"
      "press launcher\n"
      "press 10 1.5\n"
      "move -2.25 30\n"
      "release\n"
      "stroke 10,5 10.5,12 9,39.75\n"
      "start 87\n"
      "wait-result\n"
      "wait-result 90\n"
      "state\n"
      "expect levelData.5 2\n"
      "expect texts.txt_level \"level #1\"  # the '#' in quotes stays\n"
      "expect menu inGame\n"
      "expect canvases [\"InGameCanvas\"]\n"
      "expect result null\n"
      "screenshot /tmp/x.png\n",
      "s.txt");
  ASSERT_TRUE(parse.ok()) << parse.error;
  const auto& c = parse.script.commands;
  // The text has 20 lines, and the comment and the blank line give no command, which leaves 18.
  // This must stop the test on failure, as the lines below index the list.
  ASSERT_EQ(c.size(), 18u);
  EXPECT_EQ(c[0].kind, Kind::Frames);
  EXPECT_EQ(c[0].count, 30);
  EXPECT_EQ(c[0].line, 3);
  EXPECT_EQ(c[1].text, "level_3/btn_select");
  EXPECT_EQ(c[2].kind, Kind::KeyBack);
  EXPECT_EQ(c[3].kind, Kind::PressLauncher);
  EXPECT_EQ(c[4].kind, Kind::Press);
  // The second part of the point holds the world Z of the script.
  EXPECT_EQ(c[4].point, engine::Vec2(10.0f, 1.5f));
  EXPECT_EQ(c[5].point, engine::Vec2(-2.25f, 30.0f));
  EXPECT_EQ(c[6].kind, Kind::Release);
  ASSERT_EQ(c[7].points.size(), 3u);
  EXPECT_EQ(c[7].points[2], engine::Vec2(9.0f, 39.75f));
  EXPECT_EQ(c[8].count, 87);
  // Without a number the wait falls back to the default limit rather than to 0.
  EXPECT_EQ(c[9].count, kDefaultResultFrames);
  EXPECT_EQ(c[10].count, 90);
  EXPECT_EQ(c[11].kind, Kind::State);
  // The path is split at its dots and the index stays text; it is only read as a number when the
  // path is applied to a list.
  EXPECT_EQ(c[12].path, (std::vector<std::string>{"levelData", "5"}));
  // The value is typed as JSON, so an unquoted 2 is a number and would not equal the text "2".
  EXPECT_EQ(c[12].value, Json(2));
  EXPECT_EQ(c[13].value, Json("level #1"));
  EXPECT_EQ(c[14].value, Json("inGame"));  // a bare word is a text
  EXPECT_EQ(c[15].value, Json::array({"InGameCanvas"}));
  // An unquoted null is JSON null and not the text "null", unlike other bare words such as inGame.
  EXPECT_TRUE(c[16].value.is_null());
  EXPECT_EQ(c[17].text, "/tmp/x.png");
  EXPECT_FALSE(c[17].TakesFrames());
  EXPECT_TRUE(c[9].TakesFrames());
}

// The messages are compared whole, so a change of wording or of a limit in the parser has to be
// made here too.
TEST(ScriptTest, AFaultNamesTheFileTheLineAndWhatIsWrong) {
  struct Case {
    const char* text;
    const char* error;
  };
  // The first row names its type so that the list can be deduced as one of Case; the others can
  // then be bare braces. Several rows sit one step past a limit: 10000001 frames, level 88 where
  // 87 is the last, and 0 where counting starts at 1.
  for (Case c : {
           Case{"frames\n", "s.txt:1: frames needs one whole number from 0 to 10000000"},
           {"\n\nframes -1\n", "s.txt:3: frames needs one whole number from 0 to 10000000"},
           {"frames 10000001\n", "s.txt:1: frames needs one whole number from 0 to 10000000"},
           {"jump\n", "s.txt:1: unknown command \"jump\""},
           {"tap\n", "s.txt:1: tap needs the name of one widget"},
           {"tap a//b\n", "s.txt:1: tap: \"a//b\" is not a widget name or path"},
           {"key\n", "s.txt:1: key needs one key name: back, enter, r, up, down, left or right"},
           {"key escape\n",
            "s.txt:1: key: \"escape\" is not one of back, enter, r, up, down, left, right"},
           {"press 1\n",
            "s.txt:1: press needs \"launcher\" or a world point X Z (numbers "
            "within +-10000)"},
           {"press nan 1\n",
            "s.txt:1: press needs \"launcher\" or a world point X Z (numbers "
            "within +-10000)"},
           {"move 1 20000\n", "s.txt:1: move needs a world point X Z (numbers within +-10000)"},
           {"release now\n", "s.txt:1: release takes nothing more"},
           {"stroke\n", "s.txt:1: stroke needs at least one point X,Z"},
           {"stroke 10,2 11\n", "s.txt:1: stroke point \"11\" is not X,Z (numbers within +-10000)"},
           {"start 88\n", "s.txt:1: start needs a level index from 0 to 87"},
           {"wait-result 0\n",
            "s.txt:1: wait-result takes at most one number of frames, from 1 to 10000000"},
           {"state now\n", "s.txt:1: state takes nothing more"},
           {"expect\n", "s.txt:1: expect needs a state path and a value"},
           {"expect menu\n", "s.txt:1: expect needs a value after the path"},
           {"expect colour red\n", "s.txt:1: the state has no field \"colour\""},
           {"expect levelData.88 1\n",
            "s.txt:1: \"levelData\" has 88 elements, numbered from 0: no element 88"},
           {"expect levelData.x 1\n",
            "s.txt:1: \"levelData\" is a list: \"x\" is neither an index nor \"length\""},
           {"expect arrow.w 1\n",
            "s.txt:1: \"arrow\" has no part \"w\" (it has active, moving, x, y, z)"},
           {"expect menu.x 1\n", "s.txt:1: \"menu\" has no parts"},
           {"expect targets.0.size 1\n",
            "s.txt:1: an element of \"targets\" has no part \"size\" (it has name, kind, x, z, "
            "group, active)"},
           {"expect texts.txt_level level 2\n",
            "s.txt:1: the value \"level 2\" has blanks: quote it"},
           {"expect canvases [\"a\"\n", "s.txt:1: the value [\"a\" is not valid JSON"},
           {"expect canvases [[[[[[[[[1]]]]]]]]]\n",
            "s.txt:1: the value nests lists or objects deeper than 8"},
           {"screenshot\n", "s.txt:1: screenshot needs one PNG file name (without blanks)"},
           {"clipboard\n", "s.txt:1: clipboard needs one quoted text"},
           {"clipboard FL1\n", "s.txt:1: clipboard needs one quoted text"},
           {"clipboard 12\n", "s.txt:1: clipboard needs one quoted text"},
           {"wait-publish 0\n",
            "s.txt:1: wait-publish takes at most one number of seconds, from 1 to 86400"},
       }) {
    ScriptParse parse = ParseScript(c.text, "s.txt");
    EXPECT_EQ(parse.error, c.error) << c.text;
    // A caller that looks only at the commands therefore finds nothing to run after a fault.
    EXPECT_TRUE(parse.script.commands.empty()) << c.text;
  }
  // A script that cannot be opened has no line to blame, so its message carries the path alone.
  EXPECT_EQ(LoadScript("/no/such/script.txt").error, "/no/such/script.txt: cannot open the script");
}

// Writing drops comments and may change the layout, so the written text is not compared with the
// original. It is read and written once more, and the two written forms must agree.
TEST(ScriptTest, WrittenScriptsReadBackAsTheSameCommands) {
  const char* text =
      "frames 7\ntap btn_start\nkey back\npress launcher\npress 10.123457 1.5\n"
      "move 0.1 -3\nrelease\nstroke 10,5 10.5,12.25\nstart 4\nwait-result\n"
      "wait-result 30\nstate\nexpect arrow.x 10.5\nexpect texts.txt_timeAmount 100%\n"
      "expect sounds [\"buttonClick\"]\nscreenshot a.png\nkey enter\nkey r\nkey up\n"
      "clipboard \"FL1 0 #1 E332; # \\\"x\\\"\"  # a code's # stays\nwait-publish\nwait-publish "
      "5\n";
  ScriptParse first = ParseScript(text, "a.txt");
  ASSERT_TRUE(first.ok()) << first.error;
  std::string written = FormatScript(first.script);
  ScriptParse again = ParseScript(written, "b.txt");
  ASSERT_TRUE(again.ok()) << again.error << "\n" << written;
  EXPECT_EQ(FormatScript(again.script), written);
  // Two equal written forms would not reveal something lost in the first writing, so the values
  // most easily damaged are compared with what was first read or meant.
  EXPECT_EQ(again.script.commands[4].point, first.script.commands[4].point);
  EXPECT_EQ(again.script.commands[13].value, Json("100%"));
  // The inner quotes are escaped in the script and plain in the command, so writing has to escape
  // them again; the # signs must not start a comment.
  EXPECT_EQ(again.script.commands[19].text, "FL1 0 #1 E332; # \"x\"");
  EXPECT_EQ(again.script.commands[21].count, 5);
  // Coordinates are written so that they read back as the same float.
  for (float v : {0.1f, 10.123457f, -3.0f, 1e-7f, 9999.999f}) {
    // The comparison is exact on purpose. A fixed small number of decimals would turn 1e-7 into 0
    // and cut digits off 10.123457.
    EXPECT_EQ(std::strtof(FormatCoordinate(v).c_str(), nullptr), v) << v;
  }
}

// The lines probe where two readers could easily drift apart: signs, exponents, hexadecimal, nan
// and inf, tabs, a trailing carriage return, comments, and the range, where 10000 and 10001 lie on
// either side of the edge.
TEST(ScriptTest, TheHintReadsAMoveExactlyWhereTheConsolePlaysOne) {
  // The hint (game side) and the console share one reader; a line is a move to both or neither.
  for (const char* line :
       {"move 1.5 2", "  move -3 4e1 # aim\r", "move 10000 -10000", "move 10001 0", "move 1 2 3",
        "move +1 2", "move inf 0", "move nan 0", "move 0x10 1", "move 1", "move 1,2", "press 1 2",
        "# move 1 2", "move 1 2 # \"quoted # \" text", "move\t5\t6", "Move 1 2"}) {
    SCOPED_TRACE(line);
    ScriptParse parse = ParseLine(line, "a.txt", 1);
    // A successful parse is not enough to make a line a move: "# move 1 2" parses to no command
    // and "press 1 2" to another kind. The size is tested first, so that element 0 is read only
    // when it exists.
    const bool consoleMove = parse.ok() && parse.script.commands.size() == 1 &&
                             parse.script.commands[0].kind == Kind::Move;
    std::optional<engine::Vec2> hint = game::replay::ReadMove(line);
    // A disagreement has to end the test here, since the comparison below reads a command that
    // might not exist.
    ASSERT_EQ(hint.has_value(), consoleMove);
    if (hint) {
      // Both readers must arrive at the same floats, without any tolerance.
      EXPECT_EQ(*hint, parse.script.commands[0].point);
    }
  }
}

TEST(ScriptTest, StatePathsReadValuesListsAndLengths) {
  Json state = {{"menu", "result"},
                {"levelData", {2, 1, 0}},
                {"arrow", {{"x", 10.5}, {"active", true}}},
                {"targets", Json::array({{{"kind", "bomb"}}})}};
  EXPECT_EQ(StateValue(state, {"levelData", "1"}), Json(1));
  EXPECT_EQ(StateValue(state, {"levelData", "length"}), Json(3));
  EXPECT_EQ(StateValue(state, {"targets", "0", "kind"}), Json("bomb"));
  // An index past the end gives an empty result, which is how a missing element is told apart from
  // one that holds null.
  EXPECT_FALSE(StateValue(state, {"targets", "1", "kind"}));
  // Numbers match within a small tolerance: a difference of 0.00001 passes and one of 0.1 does
  // not.
  EXPECT_TRUE(StateValueMatches(Json(10.50001), Json(10.5)));
  EXPECT_FALSE(StateValueMatches(Json(10.6), Json(10.5)));
  // Types are not converted, so 1 does not stand for true.
  EXPECT_FALSE(StateValueMatches(Json(1), Json(true)));
  // The tolerance reaches into lists as well, element by element.
  EXPECT_TRUE(StateValueMatches(Json::array({1, 2.00001}), Json::array({1, 2})));
}

}  // namespace
}  // namespace app::console
