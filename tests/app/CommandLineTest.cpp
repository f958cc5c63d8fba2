// The command line: every option that takes a value refuses an empty one, naming the option,
// as it refuses a missing one.
#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "app/OptionTable.h"

namespace app {
namespace {

// Each case must end with the empty value, and its error with ", not an empty text": the loop
// drops the value, parses again and expects the same words without that ending. One row so covers
// both the empty and the absent value.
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
    // The label on failure is the argument before the empty one: the option itself, or the date
    // for the second value of --daily-book.
    EXPECT_EQ(r.error, c.error) << c.args[c.args.size() - 2];
    // Without the value, the same words say what is missing.
    std::vector<std::string> missing(c.args.begin(), c.args.end() - 1);
    ParseResult without = ParseCommandLine(missing);
    EXPECT_EQ(without.error + ", not an empty text", c.error) << missing.back();
  }
  // A blank value is a value: it reaches the option's own check.
  EXPECT_EQ(ParseCommandLine({"--frames", " "}).error,
            "--frames needs a whole number of frames, not \" \"");
  // The counterpart of the refusals: with a value that is not empty the same option passes.
  EXPECT_EQ(ParseCommandLine({"--headless", "--script", "run.txt"}).error, "");
}

}  // namespace
}  // namespace app

namespace app {
namespace {

// Compares the options field by field. A field added to Options has to be added here as well, or
// the test below cannot see a difference in it. help is not compared, as no line of that test sets
// it.
bool SameOptions(const Options& a, const Options& b) {
  return a.headless == b.headless && a.frames == b.frames && a.seed == b.seed &&
         a.levelsFile == b.levelsFile && a.level == b.level && a.dataDir == b.dataDir &&
         a.screenshot == b.screenshot && a.script == b.script && a.solve == b.solve &&
         a.solveAll == b.solveAll && a.jobs == b.jobs && a.date == b.date && a.daily == b.daily &&
         a.dailyBook == b.dailyBook && a.dailyBookDays == b.dailyBookDays && a.prove == b.prove &&
         a.publish == b.publish && a.replay == b.replay && a.monkey == b.monkey;
}

// Writes each line a second time with "=" and expects both to parse to the same options. The
// rewriting asks the option table how many values follow a name, so a new line needs only its
// spaced form.
TEST(CommandLineTest, AValueAfterAnEqualsSignIsTheSameAsTheNextArgument) {
  const std::vector<std::vector<std::string>> lines = {
      {"--headless", "--frames", "10"},
      {"--seed", "42"},
      {"--levels", "catalogue.txt"},
      {"--level", "5"},
      {"--data-dir", "/tmp/x"},
      {"--screenshot", "shot.png", "--frames", "3"},
      {"--headless", "--script", "run.txt"},
      {"--solve", "87"},
      {"--solve-all", "out", "--jobs", "4"},
      {"--date", "2027-01-31"},
      {"--daily", "2027-01-31"},
      {"--daily-book", "2027-01-31", "7"},
      {"--prove", "a=b.txt"},  // only the first "=" splits
      {"--publish", "level.txt"},
      {"--replay", "replay.txt"},
      {"--headless", "--monkey", "100"},
  };
  for (const std::vector<std::string>& spaced : lines) {
    // Every option followed by a value gets it after "=" instead.
    std::vector<std::string> joined;
    for (size_t i = 0; i < spaced.size(); ++i) {
      const OptionInfo* option = FindOption(spaced[i]);
      // Must stop the test, not merely note the failure, since option is used right after. The
      // loop steps over values, so spaced[i] is an option's name each time round.
      ASSERT_NE(option, nullptr) << spaced[i];
      if (option->valueCount == 0) {
        joined.push_back(spaced[i]);
        continue;
      }
      joined.push_back(spaced[i] + "=" + spaced[i + 1]);
      // Leaves i on the option's last value, and the loop's own ++i then moves to the next option.
      // For --daily-book 2027-01-31 7 it ends on "7", which the next line adds as an argument of
      // its own after "--daily-book=2027-01-31".
      for (int v = 0; v < option->valueCount; ++v) ++i;
      if (option->valueCount == 2) joined.push_back(spaced[i]);
    }
    ParseResult a = ParseCommandLine(spaced);
    ParseResult b = ParseCommandLine(joined);
    // Without these two checks a pair of lines that both failed could still pass as equal, each
    // with the same unfilled options.
    EXPECT_EQ(a.error, "") << spaced[0];
    EXPECT_EQ(b.error, "") << joined[0];
    EXPECT_TRUE(SameOptions(a.options, b.options)) << joined[0];
  }
  // The loop shows only that the two forms agree; these lines pin the values themselves, so both
  // being wrong in the same way would be noticed.
  EXPECT_EQ(ParseCommandLine({"--prove=a=b.txt"}).options.prove, "a=b.txt");
  EXPECT_EQ(ParseCommandLine({"--daily-book=2027-01-31", "7"}).options.dailyBookDays, 7);
}

TEST(CommandLineTest, TheEqualsFormIsRefusedAsTheSpacedOneIs) {
  // Three sorts of refusal stand here: values that are empty or wrong, a value given to an option
  // that takes none, even an empty one, and unknown names, which are quoted with their "=" part.
  // -h=1 is among the unknown ones, though -h alone is accepted.
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      // An empty value after "=" is refused exactly as an empty next argument.
      {{"--frames="}, "--frames needs a number of frames, not an empty text"},
      {{"--daily-book="}, "--daily-book needs a date like 2027-01-31, not an empty text"},
      {{"--screenshot="}, "--screenshot needs a PNG file to write, not an empty text"},
      {{"--frames=x"}, "--frames needs a whole number of frames, not \"x\""},
      {{"--level=88"}, "--level needs a level from 0 to 87, not \"88\""},
      // The second value of --daily-book is always the next argument.
      {{"--daily-book=2027-01-31"}, "--daily-book needs a number of days"},
      {{"--daily-book=2027-01-31", ""}, "--daily-book needs a number of days, not an empty text"},
      {{"--headless=1"}, "--headless takes no value, not \"1\""},
      {{"--help="}, "--help takes no value, not \"\""},
      {{"--no-such=1"}, "unknown option \"--no-such=1\""},
      {{"-h=1"}, "unknown option \"-h=1\""},
  };
  for (const auto& [args, error] : cases) EXPECT_EQ(ParseCommandLine(args).error, error) << args[0];
}

TEST(CommandLineTest, TwoDashesEndTheOptionsAndNothingMayFollow) {
  ParseResult ended = ParseCommandLine({"--headless", "--frames", "3", "--"});
  EXPECT_EQ(ended.error, "");
  EXPECT_TRUE(ended.options.headless);
  // What stood before the "--" still counts.
  EXPECT_EQ(ended.options.frames, 3);
  EXPECT_EQ(ParseCommandLine({"--"}).error, "");
  // No option takes values after "--": whatever follows, an option's name too, is refused.
  const std::pair<std::vector<std::string>, std::string> refused[] = {
      {{"--", "level.txt"}, "nothing may follow --, not \"level.txt\""},
      {{"--headless", "--", "--frames", "3"}, "nothing may follow --, not \"--frames\""},
      {{"--", "--"}, "nothing may follow --, not \"--\""},
  };
  // The error names the first argument after "--" and no later one: "--frames" and not "3".
  for (const auto& [args, error] : refused) EXPECT_EQ(ParseCommandLine(args).error, error);
  // As an option's value, "--" is only a value.
  EXPECT_EQ(ParseCommandLine({"--data-dir", "--"}).options.dataDir, "--");
}

// Walks the table itself, so an option added there is tested without a change here, and one that
// the parser or the help does not know fails.
TEST(CommandLineTest, EveryOptionOfTheTableIsParsedAndInTheHelp) {
  const std::string usage = Usage();
  for (const OptionInfo& option : OptionTable()) {
    std::string head = option.name;
    if (option.valueCount > 0) head += std::string(" ") + option.values;
    // The line break and two spaces tie the match to the start of a help line. The character after
    // the head keeps a name from matching a longer one that begins with it; it is a comma where an
    // alias follows.
    EXPECT_NE(usage.find("\n  " + head + (option.alias ? "," : " ")), std::string::npos) << head;
    // The parser knows every option, and asks for the table's first value.
    ParseResult r = ParseCommandLine({option.name});
    // Each option is parsed alone, so one without values has to be valid by itself, and one with
    // values has to ask for its first.
    if (option.valueCount == 0) {
      EXPECT_EQ(r.error, "") << option.name;
    } else {
      EXPECT_EQ(r.error, std::string(option.name) + " needs " + option.needs[0]) << option.name;
    }
    if (option.alias) {
      EXPECT_EQ(ParseCommandLine({option.alias}).error, r.error) << option.alias;
    }
  }
  // The comparison above sees only errors, and --help and -h give none; this shows that the alias
  // really sets the option.
  EXPECT_TRUE(ParseCommandLine({"-h"}).options.help);
}

}  // namespace
}  // namespace app
