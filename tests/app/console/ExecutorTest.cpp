/*
 * Runs short scripts on a headless game and checks what they leave in the state or the failure
 * text they return. Each test has a new fixture and so a new game, but successive Run calls within
 * one test carry on in that same game. Line numbers in failures begin again at 1 with each Run,
 * because each call parses its own text. An empty string from Run means that every command ran.
 */
#include <cstdio>
#include <functional>

#include "app/console/StatePaths.h"
#include "tests/app/console/ConsoleFixture.h"

namespace app::console::testing {
namespace {

TEST_F(ConsoleTest, TheStateHasEveryFieldInOrderAndEveryLeafIsAPathExpectReads) {
  ASSERT_EQ(Run("frames 1"), "");
  Json s = State();
  std::vector<std::string> keys;
  for (auto it = s.begin(); it != s.end(); ++it) keys.push_back(it.key());
  // The vectors are compared element by element, so a field that is missing, added or out of order
  // fails here.
  EXPECT_EQ(keys, StateFields());
  EXPECT_EQ(s["frame"], 1);
  EXPECT_EQ(s["menu"], "startMenu");
  EXPECT_EQ(s["canvases"], Json::array({"StartMenuCanvas"}));
  EXPECT_EQ(s["levelData"].size(), 88u);
  EXPECT_EQ(s["buttons"],
            Json::array({"btn_start", "btn_level", "btn_daily", "btn_sound", "btn_settings"}));
  EXPECT_EQ(s["music"], "backgroundMusic");

  // Every leaf of a state in play (targets included) is a path CheckStatePath accepts.
  ASSERT_EQ(Run("start 3"), "");
  s = State();
  // With no targets the walk below would find no leaf under them and would pass without checking
  // their paths.
  ASSERT_FALSE(s["targets"].empty());
  // The type is written out because the lambda calls itself by this name, which auto would not
  // allow.
  std::function<void(const Json&, std::vector<std::string>)> leaves =
      [&](const Json& v, std::vector<std::string> path) {
        if (v.is_object() || v.is_array()) {
          size_t i = 0;
          for (auto it = v.begin(); it != v.end(); ++it, ++i) {
            // Each child extends its own copy, so a sibling does not inherit the key:
            // targets.0.name is followed by targets.0.kind.
            auto p = path;
            p.push_back(v.is_object() ? it.key() : std::to_string(i));
            leaves(*it, p);
          }
          // An empty list or object ends here as well, without giving a path to check.
          return;
        }
        EXPECT_EQ(CheckStatePath(path), "") << path[0];
        EXPECT_EQ(StateValue(s, path), v);
      };
  leaves(s, {});
}

TEST_F(ConsoleTest, StartPlaysTheLevelFromTheStartMenuAndEndsWithTheFade) {
  // Levels are numbered from 0 in scripts and from 1 on the screen, so start 5 shows "level 6".
  ASSERT_EQ(Run("start 5\nexpect menu inGame\nexpect fade false\nexpect gameLevel 5\n"
                "expect texts.txt_level \"level 6\"\nexpect isEnableTouch true\n"
                "expect sounds [\"buttonClick\"]"),
            "");
  EXPECT_EQ(Run("start 6"), "t.txt:1: start works from the start menu, but the game shows inGame");
}

TEST_F(ConsoleTest, TapsLandOnlyOnWhatAPlayerCouldTap) {
  EXPECT_EQ(Run("frames 1\ntap btn_goStage"), "t.txt:2: tap: no widget \"btn_goStage\" is shown");
  EXPECT_EQ(Run("tap nothing_here"), "t.txt:1: tap: no widget \"nothing_here\" is shown");
  ASSERT_EQ(Run("tap btn_level\nframes 40\nexpect menu stage"), "");
  // 88 entries have a "btn_select"; only the open one is active, the rest show their lock.
  EXPECT_EQ(State()["buttons"], Json::array({"btn_select", "btn_goMain", "btn_myLevels"}));
  EXPECT_EQ(Run("tap level_2/btn_select"),
            "t.txt:1: tap: no widget \"level_2/btn_select\" is shown");
  // Far down the list an entry is shown but scrolled out of the screen.
  EXPECT_EQ(Run("tap level_80"),
            "t.txt:1: tap: \"level_80\" is shown but its centre lies off the screen");
  // The bare name is enough here, since just one entry has an active btn_select: the open level,
  // index 0.
  ASSERT_EQ(Run("tap btn_select\nframes 40\nexpect menu inGame\nexpect gameLevel 0"), "");
}

TEST_F(ConsoleTest, AFailedExpectSaysThePathTheValueFoundAndTheOneExpected) {
  EXPECT_EQ(Run("frames 1\n\nexpect menu stage"),
            "t.txt:3: expect menu: found \"startMenu\", expected \"stage\"");
  EXPECT_EQ(Run("expect levelData.0 2"), "t.txt:1: expect levelData.0: found 1, expected 2");
  EXPECT_EQ(Run("expect targets.0.kind plain"),
            "t.txt:1: expect targets.0.kind: the state has no such element, expected \"plain\"");
  EXPECT_EQ(Run("expect targets.length 0"), "");
}

TEST_F(ConsoleTest, StateReportsTheSoundsStartedSinceTheLastState) {
  std::FILE* sink = std::tmpfile();
  executor.SetOutput(sink);
  // Reading the sounds with expect does not clear them; the state command does, so the same field
  // is empty right after it.
  ASSERT_EQ(Run("frames 1\ntap btn_sound\nframes 1\nexpect sounds [\"buttonClick\"]\n"
                "expect soundOn false\nstate\nexpect sounds []"),
            "");
  std::fclose(sink);
}

TEST_F(ConsoleTest, NothingRunsOnceTheGameHasQuit) {
  EXPECT_EQ(Run("frames 1\nkey back\nexpect quit true\nframes 1"), "t.txt:4: the game has quit");
  // One frame comes from "frames 1" and one from the back key; the last command is refused before
  // it runs any.
  EXPECT_EQ(executor.framesRun(), 2);
}

}  // namespace
}  // namespace app::console::testing
