// Reading scripts: one command a line, every number and state path checked before anything
// runs, so a refused script names its file, its line and what is wrong.
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/console/Script.h"
#include "app/console/StatePaths.h"
#include "game/levels/ReplayLine.h"

namespace app::console {

namespace {

using Kind = Command::Kind;
using game::replay::IsBlank;
using game::replay::ParseCoordinate;
using game::replay::StripComment;
using game::replay::TakeWord;
using game::replay::Trim;

// The `start` command accepts 0 to `kLevels - 1`, that is 0 to 87. Its refusal text in
// ParseCommand spells out 87, so a change here has to be made there too.
constexpr int kLevels = 88;
constexpr size_t kMaxStrokePoints = 100000;
// The state's values nest two deep; an expected value needs no more than a few levels.
constexpr int kMaxValueDepth = 8;

// Each TakeWord call takes one word off the front of `s`; an empty word means nothing is left, so
// the result never holds an empty string. ParseCommand relies on that when it reads `front()` of a
// word.
std::vector<std::string> Words(std::string_view s) {
  std::vector<std::string> out;
  for (std::string_view w = TakeWord(s); !w.empty(); w = TakeWord(s)) out.emplace_back(w);
  return out;
}

// Digits only, so a sign, a blank or a decimal point is refused, while "007" reads as 7. The
// length limit keeps the number within a 64-bit long. `out` is already overwritten when the range
// check fails, so callers must drop it on false.
bool ParseCount(const std::string& s, long low, long high, long& out) {
  if (s.empty() || s.size() > 12) return false;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
  }
  out = std::strtol(s.c_str(), nullptr, 10);
  return out >= low && out <= high;
}

// "3,7" gives x = 3 and y = 7; the world's Z travels in `y`. The split is at the first comma, and
// `out.x` may already be set when the second half is refused.
bool ParsePoint(const std::string& s, engine::Vec2& out) {
  size_t comma = s.find(',');
  return comma != std::string::npos && ParseCoordinate(s.substr(0, comma), out.x) &&
         ParseCoordinate(s.substr(comma + 1), out.y);
}

// Empty parts are kept: "levelData.5" gives "levelData" and "5", "arrow..x" gives "arrow", "" and
// "x", and an empty path gives one empty part. CheckStatePath then refuses the empty ones instead
// of a stray dot being passed over.
std::vector<std::string> SplitPath(const std::string& path) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    size_t dot = path.find('.', start);
    parts.push_back(path.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  return parts;
}

// How deeply lists and objects nest in JSON text (brackets outside quoted texts).
int NestingDepth(std::string_view text) {
  // Only the depth is counted, so `[1,{"a":[2]}]` gives 3. Whether the brackets match is left to
  // the JSON parser.
  int depth = 0, deepest = 0;
  bool quoted = false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (quoted) {
      // A backslash hides the character after it, so an escaped quote does not end the text and
      // expose the brackets behind it.
      if (c == '\\')
        ++i;
      else if (c == '"')
        quoted = false;
    } else if (c == '"') {
      quoted = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return deepest;
}

// VALUE: JSON (a number, true, false, null, a "quoted text", a list or an object), or one
// bare word, which is a text.
std::string ParseValue(std::string_view text, Json& out) {
  if (text.empty()) return "expect needs a value after the path";
  // Tested before parsing, so a value nested too deep is never built. StateValueMatches calls
  // itself once for each level, and this limit bounds that recursion for the expected value.
  if (NestingDepth(text) > kMaxValueDepth) {
    return "the value nests lists or objects deeper than " + std::to_string(kMaxValueDepth);
  }
  // With exceptions turned off, bad JSON comes back as a discarded value. So 12 becomes a number
  // and true a boolean, while hello is discarded and goes on to the bare-word checks.
  out = Json::parse(text.begin(), text.end(), nullptr, false);
  if (!out.is_discarded()) return {};
  // The first offending character picks the message: `a "b` is told to quote its blanks, `"ab`
  // that it is not valid JSON.
  for (char c : text) {
    if (IsBlank(c)) return "the value \"" + std::string(text) + "\" has blanks: quote it";
    if (c == '"' || c == '[' || c == ']' || c == '{' || c == '}' || c == '\\') {
      return "the value " + std::string(text) + " is not valid JSON";
    }
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
      return "the value has a control character";
    }
  }
  // A bare word: kept as written, if it is whole UTF-8 (JSON text must be).
  out = std::string(text);
  // Under its default settings `dump` throws on a string that is not UTF-8, so it serves as the
  // check here and its text is dropped. Without it the throw would come later, whenever the value
  // is printed.
  try {
    (void)out.dump();
  } catch (const nlohmann::ordered_json::exception&) {
    return "the value is not valid UTF-8 text";
  }
  return {};
}

// Fills `c` from one line's words; the reason when they make no command.
std::string ParseCommand(std::string_view rest, Command& c) {
  // `rest` now starts after the verb. `expect` and `clipboard` read it raw, because quoted texts
  // may hold blanks; the other verbs get it split by Words.
  std::string verb(TakeWord(rest));
  if (verb == "expect") {
    c.kind = Kind::Expect;
    std::string path(TakeWord(rest));
    if (path.empty()) return "expect needs a state path and a value";
    c.text = path;
    c.path = SplitPath(path);
    // Checked while parsing, so a mistyped field stops the script before its first command. An
    // index past the end of a list of unknown length can only show up when the command runs.
    if (std::string why = CheckStatePath(c.path); !why.empty()) return why;
    return ParseValue(rest, c.value);
  }
  if (verb == "clipboard") {
    c.kind = Kind::Clipboard;
    Json text;
    // The order matters: ParseValue refuses an empty `rest` first, so `front()` always has a
    // character. The last test turns away a bare word, which ParseValue would accept as a text:
    // `hello` is refused, `"hello"` is taken.
    if (!ParseValue(rest, text).empty() || !text.is_string() || Trim(rest).front() != '"') {
      return "clipboard needs one quoted text";
    }
    c.text = text.get<std::string>();
    return {};
  }
  std::vector<std::string> w = Words(rest);
  size_t n = w.size();
  if (verb == "frames") {
    c.kind = Kind::Frames;
    if (n != 1 || !ParseCount(w[0], 0, kMaxFrames, c.count)) {
      return "frames needs one whole number from 0 to " + std::to_string(kMaxFrames);
    }
  } else if (verb == "tap") {
    c.kind = Kind::Tap;
    if (n != 1) return "tap needs the name of one widget";
    // Slashes may only stand between names: "level_3/btn_select" passes, "/btn_select", "level_3/"
    // and "a//b" do not.
    if (w[0].front() == '/' || w[0].back() == '/' || w[0].find("//") != std::string::npos) {
      return "tap: \"" + w[0] + "\" is not a widget name or path";
    }
    c.text = w[0];
  } else if (verb == "key") {
    if (n != 1) return "key needs one key name: back, enter, r, up, down, left or right";
    if (w[0] == "back") {
      c.kind = Kind::KeyBack;
    } else {
      c.kind = Kind::Key;
      bool known = false;
      for (const char* name : kKeyNames) known = known || w[0] == name;
      if (!known) {
        return "key: \"" + w[0] + "\" is not one of back, enter, r, up, down, left, right";
      }
      c.text = w[0];
    }
  } else if (verb == "press") {
    // Only the single word "launcher" takes this branch; "launcher" followed by anything else is
    // read as a point and refused.
    if (n == 1 && w[0] == "launcher") {
      c.kind = Kind::PressLauncher;
    } else {
      c.kind = Kind::Press;
      // The word count is tested first, so `w[0]` and `w[1]` exist when they are read. `point.y`
      // holds the world's Z.
      if (n != 2 || !ParseCoordinate(w[0], c.point.x) || !ParseCoordinate(w[1], c.point.y)) {
        return "press needs \"launcher\" or a world point X Z (numbers within +-10000)";
      }
    }
  } else if (verb == "move") {
    c.kind = Kind::Move;
    if (n != 2 || !ParseCoordinate(w[0], c.point.x) || !ParseCoordinate(w[1], c.point.y)) {
      return "move needs a world point X Z (numbers within +-10000)";
    }
  } else if (verb == "release") {
    c.kind = Kind::Release;
    if (n != 0) return "release takes nothing more";
  } else if (verb == "stroke") {
    c.kind = Kind::Stroke;
    if (n == 0) return "stroke needs at least one point X,Z";
    if (n > kMaxStrokePoints) return "a stroke has at most 100000 points";
    for (const std::string& word : w) {
      engine::Vec2 p;
      if (!ParsePoint(word, p)) {
        return "stroke point \"" + word + "\" is not X,Z (numbers within +-10000)";
      }
      c.points.push_back(p);
    }
  } else if (verb == "start") {
    c.kind = Kind::Start;
    if (n != 1 || !ParseCount(w[0], 0, kLevels - 1, c.count)) {
      return "start needs a level index from 0 to 87";
    }
  } else if (verb == "wait-result") {
    c.kind = Kind::WaitResult;
    // The default goes in first and ParseCount overwrites it only when a number is given.
    // "wait-result 0" is refused, as the range starts at 1; the two waits below work the same way.
    c.count = kDefaultResultFrames;
    if (n > 1 || (n == 1 && !ParseCount(w[0], 1, kMaxFrames, c.count))) {
      return "wait-result takes at most one number of frames, from 1 to " +
             std::to_string(kMaxFrames);
    }
  } else if (verb == "wait-publish") {
    c.kind = Kind::WaitPublish;
    c.count = kDefaultPublishSeconds;
    if (n > 1 || (n == 1 && !ParseCount(w[0], 1, kMaxPublishSeconds, c.count))) {
      return "wait-publish takes at most one number of seconds, from 1 to " +
             std::to_string(kMaxPublishSeconds);
    }
  } else if (verb == "wait-online") {
    c.kind = Kind::WaitOnline;
    c.count = kDefaultOnlineSeconds;
    // The upper limit is the one `wait-publish` uses, so changing that constant moves both
    // commands.
    if (n > 1 || (n == 1 && !ParseCount(w[0], 1, kMaxPublishSeconds, c.count))) {
      return "wait-online takes at most one number of seconds, from 1 to " +
             std::to_string(kMaxPublishSeconds);
    }
  } else if (verb == "state") {
    c.kind = Kind::State;
    if (n != 0) return "state takes nothing more";
  } else if (verb == "screenshot") {
    c.kind = Kind::Screenshot;
    if (n != 1) return "screenshot needs one PNG file name (without blanks)";
    c.text = w[0];
  } else {
    return "unknown command \"" + verb + "\"";
  }
  return {};
}

std::string Where(const std::string& file, int line) {
  return file + ":" + std::to_string(line) + ": ";
}

}  // namespace

// The kinds are listed by exclusion, so a new Kind counts as taking frames until it is added here.
bool Command::TakesFrames() const {
  return kind != Kind::State && kind != Kind::Expect && kind != Kind::Screenshot &&
         kind != Kind::Clipboard;
}

// Gives one command, or an error that starts like "file:3: ". A blank line or one with only a
// comment gives neither, so callers must be ready for an empty command list without an error.
ScriptParse ParseLine(std::string_view line, const std::string& file, int number) {
  ScriptParse parse;
  parse.script.file = file;
  std::string_view rest = Trim(StripComment(line));
  if (rest.empty()) return parse;
  for (char c : rest) {
    // Refusals quote words from the line and are printed as C strings, which would end at a NUL
    // and lose the rest of the message.
    if (c == '\0') {
      parse.error = Where(file, number) + "the line holds a NUL character";
      return parse;
    }
  }
  Command command;
  command.line = number;
  if (std::string why = ParseCommand(rest, command); !why.empty()) {
    parse.error = Where(file, number) + why;
    return parse;
  }
  parse.script.commands.push_back(std::move(command));
  return parse;
}

ScriptParse ParseScript(std::string_view text, const std::string& file) {
  ScriptParse parse;
  parse.script.file = file;
  if (text.size() > kMaxScriptBytes) {
    parse.error = file + ": the script is larger than 16 MiB";
    return parse;
  }
  int number = 0;
  // The test on `number` lets an empty text through once, as one blank line. "a\nb\n" gives two
  // lines: the final newline starts no third.
  while (!text.empty() || number == 0) {
    ++number;
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    ScriptParse one = ParseLine(line, file, number);
    if (!one.ok()) {
      parse.error = std::move(one.error);
      // Commands from earlier lines are dropped as well, so a refused script never carries a part
      // that could be run.
      parse.script.commands.clear();
      return parse;
    }
    for (Command& c : one.script.commands) parse.script.commands.push_back(std::move(c));
    if (text.empty()) break;
  }
  return parse;
}

ScriptParse LoadScript(const std::string& path) {
  ScriptParse parse;
  parse.script.file = path;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    parse.error = path + ": cannot open the script";
    return parse;
  }
  // Read in pieces, so pipes work too, and never more than a script may hold.
  std::string text;
  char buffer[1 << 16];
  // The last piece is usually short: `read` then reports failure, but `gcount` still tells how
  // many bytes came. The round after that gets none and ends the loop.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    text.append(buffer, static_cast<size_t>(in.gcount()));
    // Tested after each piece, so `text` outgrows the limit by at most one 64 KiB buffer, even
    // when the input never ends.
    if (text.size() > kMaxScriptBytes) {
      parse.error = path + ": the script is larger than 16 MiB";
      return parse;
    }
  }
  // Reaching the end of the input also sets the stream's fail bit, so only `bad` tells a real read
  // error from a normal end.
  if (in.bad()) {
    parse.error = path + ": cannot read the script";
    return parse;
  }
  return ParseScript(text, path);
}

}  // namespace app::console
