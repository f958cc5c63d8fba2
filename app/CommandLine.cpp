/*
 * Turns the program's arguments into an Options value and builds the --help text, both from the
 * rows of OptionTable(). ParseCommandLine looks each argument up with FindOption, fetches values
 * through one local function, and converts or checks them. The first fault fills
 * ParseResult::error and returns at once, so options can be relied on only while error is empty.
 * Combinations are checked after the loop, so the order of the options does not matter to them.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <string_view>

#include "app/OptionTable.h"
#include "game/levels/CalendarDate.h"

namespace app {

namespace {

// Converts the whole text or fails: from_chars stops at the first character it cannot use, so
// "10x" yields 10 but leaves ptr short of end. Empty text, a leading space or plus sign, a number
// too large for T, and a minus sign for an unsigned T are refused too.
template <typename T>
bool ParseNumber(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

// One entry of --help: the name in a column of its own, the words wrapped beside it.
void AppendHelpEntry(std::string& out, const std::string& head, std::string_view text) {
  constexpr size_t kTextColumn = 20;
  constexpr size_t kWidth = 92;
  std::string line = "  " + head;
  // A head that reaches the text column gets two spaces instead of padding: "  --frames N" is 12
  // long and gains 8, while "  --daily-book DATE N" is 21 long, so its words start further right.
  line += line.size() < kTextColumn ? std::string(kTextColumn - line.size(), ' ') : "  ";
  bool lineHasWords = false;
  while (!text.empty()) {
    size_t end = text.find(' ');
    std::string_view word = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    // The 1 is the space before the word. A line without words takes the next one whatever its
    // length, so an overlong word leaves no empty line behind.
    if (lineHasWords && line.size() + 1 + word.size() > kWidth) {
      out += line + "\n";
      line = std::string(kTextColumn, ' ');
      lineHasWords = false;
    }
    if (lineHasWords) line += ' ';
    line += word;
    lineHasWords = true;
  }
  out += line + "\n";
}

}  // namespace

std::string Usage() {
  std::string out = "usage: flightline [options]\n";
  for (const OptionInfo& option : OptionTable()) {
    std::string head = option.name;
    if (option.alias) head += std::string(", ") + option.alias;
    if (option.valueCount > 0) head += std::string(" ") + option.values;
    AppendHelpEntry(out, head, option.description);
  }
  out += "  A value follows its option or an equals sign (--frames=10); -- ends the options.\n";
  out += "controls:\n";
  for (const KeyInfo& key : KeyTable()) AppendHelpEntry(out, key.key, key.description);
  out += "  (the game pauses while its window is minimised or not in front)\n";
  return out;
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
  ParseResult r;
  Options& o = r.options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // "--" ends the options; no option takes values after it, so nothing may follow.
    if (arg == "--") {
      if (i + 1 < args.size()) {
        r.error = "nothing may follow --, not \"" + args[i + 1] + "\"";
        return r;
      }
      break;
    }
    // A long option's first value may follow an equals sign: --frames=10.
    std::optional<std::string> attached;
    std::string name = arg;
    // Splits at the first equals sign, so --levels=a=b gives the value a=b. An argument without
    // the two leading minus signs is looked up whole.
    if (size_t equals = arg.find('='); arg.starts_with("--") && equals != std::string::npos) {
      name = arg.substr(0, equals);
      attached = arg.substr(equals + 1);
    }
    const OptionInfo* option = FindOption(name);
    if (!option) {
      r.error = "unknown option \"" + arg + "\"";
      return r;
    }
    if (attached && option->valueCount == 0) {
      r.error = name + " takes no value, not \"" + *attached + "\"";
      return r;
    }
    // The table's own spelling, so -h reaches the --help branch below.
    const std::string a = option->name;
    int valuesTaken = 0;
    // An empty value is refused like a missing one: taken as no option, `--script ""` would
    // run the game headless for ever.
    auto value = [&]() -> const std::string* {
      // valuesTaken counts the calls for this option: it picks the description of the value wanted
      // and lets the attached text serve only as the first. --daily-book=2027-01-31 30 takes its
      // date from attached and 30 from the next argument.
      const char* what = option->needs[valuesTaken];
      if (valuesTaken++ == 0 && attached) {
        if (attached->empty()) {
          r.error = a + " needs " + what + ", not an empty text";
          return nullptr;
        }
        return &*attached;
      }
      if (i + 1 >= args.size()) {
        r.error = a + " needs " + what;
        return nullptr;
      }
      if (args[i + 1].empty()) {
        r.error = a + " needs " + what + ", not an empty text";
        return nullptr;
      }
      // Stepping i keeps the loop from reading the value as an option. The pointer leads into
      // args, or into attached above, and both outlive the branch that uses it.
      return &args[++i];
    };
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--help") {
      o.help = true;
    } else if (a == "--version") {
      o.version = true;
    } else if (a == "--frames") {
      const std::string* v = value();
      if (!v) return r;
      if (!ParseNumber(*v, o.frames) || o.frames < 0) {
        r.error = "--frames needs a whole number of frames, not \"" + *v + "\"";
        return r;
      }
    } else if (a == "--seed") {
      const std::string* v = value();
      if (!v) return r;
      if (!ParseNumber(*v, o.seed)) {
        r.error = "--seed needs a whole number, not \"" + *v + "\"";
        return r;
      }
    } else if (a == "--sound-demo") {
      o.soundDemo = true;
    } else if (a == "--levels") {
      const std::string* v = value();
      if (!v) return r;
      o.levelsFile = *v;
    } else if (a == "--level") {
      const std::string* v = value();
      if (!v) return r;
      if (!ParseNumber(*v, o.level) || o.level < 0 || o.level > 87) {
        r.error = "--level needs a level from 0 to 87, not \"" + *v + "\"";
        // ParseNumber has already stored a number such as 99 when the range test refuses it, so
        // the field goes back to its default.
        o.level = -1;
        return r;
      }
    } else if (a == "--solve") {
      const std::string* v = value();
      if (!v) return r;
      if (!ParseNumber(*v, o.solve) || o.solve < 0 || o.solve > 87) {
        r.error = "--solve needs a level from 0 to 87, not \"" + *v + "\"";
        o.solve = -1;
        return r;
      }
    } else if (a == "--solve-all") {
      const std::string* v = value();
      if (!v) return r;
      o.solveAll = *v;
    } else if (a == "--jobs") {
      const std::string* v = value();
      if (!v) return r;
      if (!ParseNumber(*v, o.jobs) || o.jobs < 1 || o.jobs > 1024) {
        r.error = "--jobs needs a number of threads from 1 to 1024, not \"" + *v + "\"";
        o.jobs = 0;
        return r;
      }
    } else if (a == "--date") {
      const std::string* v = value();
      if (!v) return r;
      // The call only tests the text; the date is kept as it was typed.
      if (!game::ParseDate(*v)) {
        r.error = "--date needs a date like 2027-01-31, not \"" + *v + "\"";
        return r;
      }
      o.date = *v;
    } else if (a == "--daily" || a == "--daily-book") {
      const std::string* v = value();
      if (!v) return r;
      if (!game::ParseDate(*v)) {
        r.error = a + " needs a date like 2027-01-31, not \"" + *v + "\"";
        return r;
      }
      (a == "--daily" ? o.daily : o.dailyBook) = *v;
      if (a == "--daily-book") {
        const std::string* n = value();
        if (!n) return r;
        if (!ParseNumber(*n, o.dailyBookDays) || o.dailyBookDays < 1 || o.dailyBookDays > 3660) {
          r.error = "--daily-book needs a number of days from 1 to 3660, not \"" + *n + "\"";
          return r;
        }
      }
    } else if (a == "--prove" || a == "--publish") {
      const std::string* v = value();
      if (!v) return r;
      (a == "--prove" ? o.prove : o.publish) = *v;
    } else if (a == "--replay") {
      const std::string* v = value();
      if (!v) return r;
      o.replay = *v;
    } else if (a == "--data-dir") {
      const std::string* v = value();
      if (!v) return r;
      o.dataDir = *v;
    } else if (a == "--script") {
      const std::string* v = value();
      if (!v) return r;
      o.script = *v;
    } else if (a == "--stats") {
      o.stats = true;
    } else if (a == "--console") {
      o.console = true;
    } else if (a == "--monkey") {
      const std::string* v = value();
      if (!v) return r;
      if (!ParseNumber(*v, o.monkey) || o.monkey < 1 || o.monkey > 1'000'000'000) {
        r.error = "--monkey needs a number of frames from 1 to 1000000000, not \"" + *v + "\"";
        o.monkey = 0;
        return r;
      }
    } else if (a == "--screenshot") {
      const std::string* v = value();
      if (!v) return r;
      o.screenshot = *v;
    } else {
      // Reached when the table has a row without a branch here: the option is refused rather than
      // silently ignored.
      r.error = "option \"" + a + "\" is listed but not handled";
      return r;
    }
  }
  // Each way of driving the game counts one, so --script a.txt --console gives 2 and is refused.
  int automation = !o.script.empty() + !o.replay.empty() + o.console + (o.monkey > 0);
  if (automation > 1) {
    r.error = "--script, --replay, --console and --monkey go one at a time";
    return r;
  }
  if (automation == 1) {
    // level and frames start at -1, so 0 or more shows that the option was given.
    if (!o.screenshot.empty() || o.soundDemo || o.level >= 0 || o.frames >= 0) {
      r.error =
          "--script, --replay, --console and --monkey choose the frames themselves; "
          "they cannot go with --screenshot, --sound-demo, --level or --frames";
      return r;
    }
    if (o.monkey > 0 && !o.headless) {
      r.error = "--monkey runs headless: add --headless";
      return r;
    }
  }
  if (!o.screenshot.empty()) {
    if (o.headless) {
      r.error = "--screenshot needs a window; it cannot go with --headless";
      return r;
    }
    if (o.frames == 0) {
      r.error = "--screenshot needs at least one frame to draw";
      return r;
    }
    // Still negative means --frames was not given. Setting the default after the loop lets
    // --frames stand before or after --screenshot.
    if (o.frames < 0) o.frames = 60;
  }
  return r;
}

}  // namespace app
