// The command line: every option that takes a value refuses an empty one, naming the option,
// as it refuses a missing one.
#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace app {
namespace {

TEST(CommandLineTest, AnEmptyValueIsRefusedForEveryOptionThatTakesOne) {
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  const Case cases[] = {
      {{"--headless", "--frames", ""}, "--frames needs a number of frames, not an empty text"},
      {{"--seed", ""}, "--seed needs a number, not an empty text"},
      {{"--levels", ""}, "--levels needs a level catalogue file, not an empty text"},
      {{"--level", ""}, "--level needs a level from 0 to 87, not an empty text"},
      {{"--solve", ""}, "--solve needs a level from 0 to 87, not an empty text"},
      {{"--solve-all", ""}, "--solve-all needs a directory for the strokes, not an empty text"},
      {{"--solve-all", "out", "--jobs", ""}, "--jobs needs a number of threads, not an empty text"},
      {{"--date", ""}, "--date needs a date like 2027-01-31, not an empty text"},
      {{"--daily", ""}, "--daily needs a date like 2027-01-31, not an empty text"},
      {{"--daily-book", ""}, "--daily-book needs a date like 2027-01-31, not an empty text"},
      {{"--daily-book", "2027-01-31", ""},
       "--daily-book needs a number of days, not an empty text"},
      {{"--headless", "--prove", ""}, "--prove needs a level file, not an empty text"},
      {{"--publish", ""}, "--publish needs a level file, not an empty text"},
      {{"--replay", ""}, "--replay needs a replay file, not an empty text"},
      {{"--data-dir", ""}, "--data-dir needs a directory, not an empty text"},
      {{"--script", ""}, "--script needs a script file, not an empty text"},
      {{"--headless", "--monkey", ""}, "--monkey needs a number of frames, not an empty text"},
      {{"--screenshot", ""}, "--screenshot needs a PNG file to write, not an empty text"},
  };
  for (const Case& c : cases) {
    ParseResult r = ParseCommandLine(c.args);
    EXPECT_EQ(r.error, c.error) << c.args[c.args.size() - 2];
    // Without the value, the same words say what is missing.
    std::vector<std::string> missing(c.args.begin(), c.args.end() - 1);
    ParseResult without = ParseCommandLine(missing);
    EXPECT_EQ(without.error + ", not an empty text", c.error) << missing.back();
  }
  // A blank value is a value: it reaches the option's own check.
  EXPECT_EQ(ParseCommandLine({"--frames", " "}).error,
            "--frames needs a whole number of frames, not \" \"");
  EXPECT_EQ(ParseCommandLine({"--headless", "--script", "run.txt"}).error, "");
}

}  // namespace
}  // namespace app
