/*
 * Turns level text into checked level data, or into one message about the first rule it breaks.
 * The text is cut into lines and the lines into words; a cursor then walks the words while the
 * parser fills in the level and target it is currently on. A broken rule throws, and the two parse
 * functions catch that and return the message alone, so half-read data never gets out. A whole
 * catalogue and a single level share this path and differ by a mode. Loading from disk adds a byte
 * limit in front of it, and the shipped catalogue keeps the result of one such load.
 */
#include "game/levels/LevelCatalogueLoader.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>
#include <vector>

#include "engine/assets/AssetFolder.h"
#include "engine/log/Log.h"
#include "engine/math/FloatText.h"

namespace game {

namespace {

// Sizes far above anything a playable level needs, so a damaged file cannot ask for millions
// of objects.
constexpr int kMaxTargetsPerLevel = 100;
// Limits the point list of a path or a sequence: the 64th point is still taken, the 65th is
// refused.
constexpr size_t kMaxMotionPoints = 64;
// Lower bound for swing and path durations. A start delay passes 0 to Seconds instead, so "after
// 0s" is accepted where "swing 542 0s" is not.
constexpr float kMinDuration = 0.01f;
constexpr float kMaxSeconds = 3600;
constexpr float kMaxOffset = 100;
constexpr float kMinStretch = 0.01f;
constexpr float kMaxStretch = 100;

// Carries the finished message from Parser::Fail up to ParseLevelCatalogue or ParseSingleLevel,
// which catch it; callers of those two see an error string, not an exception.
struct CatalogueError {
  std::string message;
};

// Splits a line into words; "(", ")" and "," are words of their own; "//" ends the line where
// the text has comments (a share code's parts have none).
std::vector<std::string_view> Tokenize(std::string_view line, bool comments) {
  // The cut is made before splitting, so a "//" that touches a word ends the line too: "E12//x"
  // leaves the word E12.
  if (size_t c = line.find("//"); comments && c != std::string_view::npos) line = line.substr(0, c);
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < line.size()) {
    char ch = line[i];
    // A carriage return counts as a blank, so a file with CRLF line ends, which is read in binary,
    // gives the same words as one with LF.
    if (ch == ' ' || ch == '\t' || ch == '\r') {
      ++i;
    } else if (ch == '(' || ch == ')' || ch == ',') {
      out.push_back(line.substr(i, 1));
      ++i;
    } else {
      size_t j = i;
      // A word ends at a blank or at punctuation, so "(1,2)" gives the same five words as "( 1 , 2
      // )". At least one character is taken here, so no word is empty and callers may use front()
      // without a check. The words are views into the caller's text.
      while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r' &&
             line[j] != '(' && line[j] != ')' && line[j] != ',') {
        ++j;
      }
      out.push_back(line.substr(i, j - i));
      i = j;
    }
  }
  return out;
}

// The whole word must be the number: "12a" stops at the "a" and fails, and a value too large for
// int fails through ec. A minus sign is accepted, so callers check the range themselves.
bool ParseInt(std::string_view text, int& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && !text.empty();
}

// Refuses NaN and infinity as well as malformed text. The callers' range checks depend on this,
// because both comparisons with NaN are false and would let it through. The output is written only
// on success.
bool ParseFloat(std::string_view text, float& out) {
  float v = 0.0f;
  if (!engine::FloatFromText(text, v) || !std::isfinite(v)) return false;
  out = v;
  return true;
}

// Words quoted for messages; control bytes of a damaged file shown as escapes.
std::string Quote(std::string_view word) {
  std::string out = "\"";
  // The byte is unsigned so that 0xff prints as \xff, not as a negative number. At most 40 bytes
  // of the word are shown, which keeps a message short when a damaged file has one huge word.
  for (unsigned char ch : word.substr(0, 40)) {
    if (ch < 0x20 || ch >= 0x7f) {
      out += fmt::format("\\x{:02x}", ch);
    } else {
      out += static_cast<char>(ch);
    }
  }
  if (word.size() > 40) out += "...";
  return out + "\"";
}

// A whole catalogue (every level after its "level N" line), or one level's lines on their own
// (a player's level file or a share code, whose lines are called parts).
enum class ParseMode { Catalogue, SingleLevel, SingleLevelParts };

// Meant for one Run per object, since the line counter and the current level carry over between
// lines. It keeps views of the text and file name, which must outlive it; the returned catalogue
// owns its strings.
class Parser {
 public:
  Parser(std::string_view text, std::string_view file, ParseMode mode)
      : text_(text), file_(file), mode_(mode) {}

  LevelCatalogue Run() {
    LevelCatalogue catalogue;
    catalogue.source = std::string(file_);
    // Without a "level N" line to open it, the one level is created up front; the target and hint
    // branches then find level_ set, as they do in a catalogue.
    if (mode_ != ParseMode::Catalogue) level_ = &catalogue.levels.emplace_back();
    size_t start = 0;
    // The "<=" gives text that ends in a line end one last empty line, and empty text a single
    // one. Neither yields words, so both are skipped but counted.
    while (start <= text_.size()) {
      size_t end = text_.find('\n', start);
      if (end == std::string_view::npos) end = text_.size();
      ++line_;
      words_ = Tokenize(text_.substr(start, end - start), mode_ != ParseMode::SingleLevelParts);
      at_ = 0;
      if (!words_.empty()) ParseLine(catalogue);
      start = end + 1;
    }
    // The last level has no following level line to close it, so its check for targets happens
    // here.
    CloseLevel();
    line_ = 0;
    if (mode_ == ParseMode::Catalogue &&
        catalogue.levels.size() < static_cast<size_t>(kCatalogueLevelCount)) {
      Fail("", fmt::format("level {} is missing; a catalogue holds the levels 0 to {}",
                           catalogue.levels.size(), kCatalogueLevelCount - 1));
    }
    return catalogue;
  }

 private:
  // Builds the message from the parser's current position, so line_, level_ and target_ must be
  // right when it is called. For example, "swing 542" without a duration gives "catalogue.txt:12:
  // level 3, target #2, swing: missing duration". A single level leaves out the level part.
  [[noreturn]] void Fail(std::string_view field, const std::string& what) const {
    std::string where(file_);
    if (line_ > 0) {
      where += mode_ == ParseMode::SingleLevelParts ? fmt::format(", part {}", line_)
                                                    : fmt::format(":{}", line_);
    }
    std::string context;
    if (level_ && mode_ == ParseMode::Catalogue) context += fmt::format("level {}", level_->index);
    if (level_ && target_) {
      context += fmt::format("{}target #{}", context.empty() ? "" : ", ", target_->number);
    }
    if (!field.empty()) context += (context.empty() ? "" : ", ") + std::string(field);
    throw CatalogueError{where + ": " + (context.empty() ? "" : context + ": ") + what};
  }

  bool AtEnd() const { return at_ >= words_.size(); }
  std::string_view Peek() const { return AtEnd() ? std::string_view() : words_[at_]; }

  // Takes the next word and moves the cursor on. The second argument completes the message
  // "missing ..." when the line has ended.
  std::string_view Next(std::string_view field, std::string_view expected) {
    if (AtEnd()) Fail(field, fmt::format("missing {}", expected));
    return words_[at_++];
  }

  void Expect(std::string_view field, std::string_view word) {
    std::string_view got = Next(field, Quote(word));
    if (got != word) Fail(field, fmt::format("expected {}, found {}", Quote(word), Quote(got)));
  }

  // Point indices run from 0 to 664. A word that is no number and a number out of range get
  // different messages.
  int Point(std::string_view field, std::string_view word) {
    int p = 0;
    if (!ParseInt(word, p)) Fail(field, fmt::format("{} is not a grid point", Quote(word)));
    if (p < 0 || p >= kCatalogueGridPoints) {
      Fail(field, fmt::format("point {} is outside 0 to {}", p, kCatalogueGridPoints - 1));
    }
    return p;
  }

  // A number of seconds written with its unit, "2s" or "0.5s".
  float Seconds(std::string_view field, std::string_view what, float min) {
    std::string_view word = Next(field, what);
    float s = 0;
    // The size check refuses a lone "s" before its number part, which would be empty, is parsed.
    if (word.size() < 2 || word.back() != 's' || !ParseFloat(word.substr(0, word.size() - 1), s)) {
      Fail(field, fmt::format("{} is not a {} in seconds, like 2s", Quote(word), what));
    }
    if (s < min || s > kMaxSeconds) {
      Fail(field, fmt::format("{} of {}s is outside {}s to {}s", what, s, min, kMaxSeconds));
    }
    return s;
  }

  float Number(std::string_view field, float min, float max) {
    std::string_view word = Next(field, "a number");
    float v = 0;
    if (!ParseFloat(word, v)) Fail(field, fmt::format("{} is not a number", Quote(word)));
    if (v < min || v > max) Fail(field, fmt::format("{} is outside {} to {}", v, min, max));
    return v;
  }

  // "( p1 p2 ... )": at least one point.
  std::vector<int> PointList(std::string_view field) {
    Expect(field, "(");
    std::vector<int> points;
    for (;;) {
      std::string_view word = Next(field, "\")\"");
      if (word == ")") break;
      // The closing bracket is tested first, so a full list of exactly 64 points can still end.
      // Commas are not allowed between points: each is a word of its own and fails in Point.
      if (points.size() == kMaxMotionPoints) {
        Fail(field, fmt::format("more than {} points", kMaxMotionPoints));
      }
      points.push_back(Point(field, word));
    }
    if (points.empty()) Fail(field, "needs at least one point");
    return points;
  }

  // Every option may be given once.
  void Once(std::string_view field) {
    // The key is the option's name rather than the word written, so "linear" and "cubic" together
    // count as "ease" given twice.
    if (!seen_.insert(std::string(field)).second) Fail(field, "given twice");
  }

  void ParseLine(LevelCatalogue& catalogue) {
    std::string_view first = words_[0];
    if (first == "level") {
      if (mode_ != ParseMode::Catalogue) {
        Fail("level", "a single level has no level line; it is its targets, one a line");
      }
      ParseLevelLine(catalogue);
    } else if (first == "hint") {
      if (!level_) Fail("hint", "comes before the first level line");
      // Steps over "hint" itself, so that AtEnd and Peek below look at what follows it. The line
      // may stand before, between or after the level's targets.
      ++at_;
      if (level_->hint) Fail("hint", "given twice");
      if (!AtEnd()) Fail("hint", fmt::format("unexpected {} after hint", Quote(Peek())));
      level_->hint = true;
    } else if (first.front() == '#') {
      if (!level_) Fail("", "a target comes before the first level line");
      ParseTarget();
    } else {
      Fail("", fmt::format("{} is not a level line, a target (#n ...) or hint", Quote(first)));
    }
  }

  // A level must place something; reported at its own level line.
  void CloseLevel() {
    if (level_ && level_->targets.empty()) {
      // Moves the reported position from the line where the gap was noticed, which may be the next
      // level's, back to the empty level's own. For a single level this is 0, so no line is named.
      line_ = level_->line;
      Fail("", "places no target");
    }
    level_ = nullptr;
  }

  void ParseLevelLine(LevelCatalogue& catalogue) {
    // The previous level is checked before the new number is read, while level_ still points to it
    // and the message can name it.
    CloseLevel();
    ++at_;
    std::string_view word = Next("level", "the level number");
    int index = 0;
    if (!ParseInt(word, index)) Fail("level", fmt::format("{} is not a number", Quote(word)));
    if (index < 0 || index >= kCatalogueLevelCount) {
      Fail("level", fmt::format("level {} is outside 0 to {}", index, kCatalogueLevelCount - 1));
    }
    // The count of levels read so far is the next index. A repeated level 3 after 0 to 3 is
    // therefore refused as "found level 3 where level 4 comes", and levels[i].index == i holds.
    int expected = static_cast<int>(catalogue.levels.size());
    if (index != expected) {
      Fail("level", fmt::format("found level {} where level {} comes; levels are listed in "
                                "order, each once",
                                index, expected));
    }
    if (!AtEnd()) Fail("level", fmt::format("unexpected {}", Quote(Peek())));
    // Appending may move the earlier levels in memory, so a pointer to one of them must not be
    // kept across this line; level_ is set anew at once.
    level_ = &catalogue.levels.emplace_back();
    level_->index = index;
    level_->line = line_;
  }

  void ParseTarget() {
    int expected = static_cast<int>(level_->targets.size()) + 1;
    std::string_view label = words_[at_++];
    int number = 0;
    if (!ParseInt(label.substr(1), number)) {
      Fail("", fmt::format("{} is not a target number like #{}", Quote(label), expected));
    }
    if (number != expected) {
      Fail("", fmt::format("target {} where #{} comes; targets are numbered in order from #1",
                           Quote(label), expected));
    }
    if (number > kMaxTargetsPerLevel) {
      Fail("", fmt::format("more than {} targets in one level", kMaxTargetsPerLevel));
    }
    // From here to the end of the method nothing is appended to targets, so this reference and
    // target_ stay valid. Setting target_ also adds "target #n" to later messages; the failures
    // above name the number themselves.
    TargetPlacement& t = level_->targets.emplace_back();
    t.number = number;
    t.line = line_;
    target_ = &t;
    seen_.clear();

    std::string_view kp = Next("kind", "the template letter and grid point, like E122");
    switch (kp.front()) {
      case 'E':
        t.kind = TargetKind::Plain;
        break;
      case 'B':
        t.kind = TargetKind::Bomb;
        break;
      case 'F':
        t.kind = TargetKind::Fat;
        break;
      case 'M':
        t.kind = TargetKind::Mars;
        break;
      default:
        Fail("kind", fmt::format("unknown kind {}; a target is E, B, F or M and its grid point, "
                                 "like E122",
                                 Quote(kp.substr(0, 1))));
    }
    if (kp.size() == 1) Fail("point", fmt::format("{} has no grid point, like E122", Quote(kp)));
    t.point = Point("point", kp.substr(1));
    // Set before the options are read, so that a later "in enemy group" or "in bomb group"
    // replaces it.
    t.group = DefaultGroup(t.kind);

    // These record that a word was written. The motion's fields cannot tell, since a written
    // "curve", "yoyo" or "linear" equals their defaults.
    bool hasShape = false, hasLoop = false, hasEase = false;
    while (!AtEnd()) {
      std::string_view word = words_[at_++];
      if (word == "still") {
        Once("still");
        t.turning = false;
      } else if (word == "in") {
        Once("group");
        std::string_view g = Next("group", "enemy or bomb");
        if (g == "enemy") {
          t.group = TargetGroup::Enemy;
        } else if (g == "bomb") {
          t.group = TargetGroup::Bomb;
        } else {
          Fail("group", fmt::format("unknown group {}; a target goes in enemy group or in bomb "
                                    "group",
                                    Quote(g)));
        }
        Expect("group", "group");
      } else if (word == "swing") {
        StartMotion("swing", MotionType::Swing);
        t.motion.points = {Point("swing", Next("swing", "the far grid point"))};
        t.motion.duration = Seconds("swing", "duration", kMinDuration);
      } else if (word == "path") {
        StartMotion("path", MotionType::Path);
        t.motion.points = PointList("path");
        t.motion.duration = Seconds("path", "duration", kMinDuration);
      } else if (word == "seq") {
        StartMotion("seq", MotionType::Sequence);
        t.motion.points = PointList("seq");
      } else if (word == "line" || word == "curve" || word == "bezier") {
        Once("shape");
        hasShape = true;
        t.motion.shape = word == "line"    ? engine::PathType::Linear
                         : word == "curve" ? engine::PathType::CatmullRom
                                           : engine::PathType::CubicBezier;
      } else if (word == "restart" || word == "yoyo" || word == "incremental") {
        Once("loop mode");
        hasLoop = true;
        t.motion.loop = word == "restart" ? engine::LoopType::Restart
                        : word == "yoyo"  ? engine::LoopType::Yoyo
                                          : engine::LoopType::Incremental;
      } else if (word == "linear") {
        Once("ease");
        hasEase = true;
        t.motion.ease = MotionEase::Linear;
      } else if (word == "cubic") {
        Once("ease");
        hasEase = true;
        Expect("ease", "in-out");
        t.motion.ease = MotionEase::CubicInOut;
      } else if (word == "after") {
        Once("after");
        t.startDelay = Seconds("after", "delay", 0);
      } else if (word == "under") {
        Once("under");
        t.attachment = Attachment(Next("under", "the carrier, like #2 or #2.cube"));
      } else if (word == "pos") {
        Once("pos");
        glm::vec3 p;
        Expect("pos", "(");
        p.x = Number("pos", -kMaxOffset, kMaxOffset);
        Expect("pos", ",");
        p.y = Number("pos", -kMaxOffset, kMaxOffset);
        Expect("pos", ",");
        p.z = Number("pos", -kMaxOffset, kMaxOffset);
        Expect("pos", ")");
        t.localPosition = p;
      } else if (word == "scale") {
        Once("scale");
        Expect("scale", "x");
        t.stretch = Number("scale", kMinStretch, kMaxStretch);
      } else if (word == "hidden") {
        Once("hidden");
        t.hidden = true;
      } else {
        Fail("", fmt::format("unknown word {}", Quote(word)));
      }
    }

    // Options may come in any order, as in "curve path (1 2) 3s", so rules that tie one to another
    // wait until the whole line is read.
    MotionType m = t.motion.type;
    if (hasShape && m != MotionType::Path) Fail("shape", "only a path has a shape");
    if (hasLoop && m != MotionType::Path) Fail("loop mode", "only a path has a loop mode");
    if (hasEase && m != MotionType::Path && m != MotionType::Swing) {
      Fail("ease", "only a swing or a path has an ease");
    }
    // Looks at whether the word was given, not at the delay, so "after 0s" without a motion is
    // refused too.
    if (seen_.count("after") && m == MotionType::None) Fail("after", "delays no motion");
    if (t.localPosition && !t.attachment) {
      Fail("pos", "a local position needs an attachment (under #k)");
    }
    target_ = nullptr;
  }

  // Refuses a second motion of any type, including the same one again, before its points could
  // overwrite the first's.
  void StartMotion(std::string_view field, MotionType type) {
    if (target_->motion.type != MotionType::None) {
      Fail(field, "a target has at most one motion (swing, path or seq)");
    }
    target_->motion.type = type;
  }

  // "#k", "#k.cube" or "#k.marsCube", k an earlier target of this level.
  TargetAttachment Attachment(std::string_view word) {
    TargetAttachment a;
    std::string_view number = word;
    // For "#2.cube", the part is "cube" and the number "#2". Without a dot the part stays Root.
    // "#2." has an empty part and is refused.
    if (size_t dot = word.find('.'); dot != std::string_view::npos) {
      std::string_view part = word.substr(dot + 1);
      number = word.substr(0, dot);
      if (part == "cube") {
        a.part = AttachPart::Cube;
      } else if (part == "marsCube") {
        a.part = AttachPart::MarsCube;
      } else {
        Fail("under", fmt::format("unknown part {}; a target hangs under #k, #k.cube or "
                                  "#k.marsCube",
                                  Quote(part)));
      }
    }
    if (number.size() < 2 || number.front() != '#' || !ParseInt(number.substr(1), a.carrier)) {
      Fail("under", fmt::format("{} is not a target, like #2 or #2.cube", Quote(word)));
    }
    if (a.carrier == target_->number) Fail("under", "a target cannot hang under itself");
    // Carriers must come earlier, which rules out cycles and keeps the index below in range:
    // target 3 may hang under 1 or 2.
    if (a.carrier < 1 || a.carrier >= target_->number) {
      Fail("under", fmt::format("target #{} does not exist or comes later; a target hangs "
                                "under an earlier one",
                                a.carrier));
    }
    const TargetPlacement& carrier = level_->targets[a.carrier - 1];
    if (a.part == AttachPart::MarsCube && carrier.kind != TargetKind::Mars) {
      Fail("under", fmt::format("target #{} is {} and has no marsCube; only a Mars target (M) "
                                "has one",
                                a.carrier, KindLetter(carrier.kind)));
    }
    return a;
  }

  std::string_view text_;
  std::string_view file_;
  ParseMode mode_;
  int line_ = 0;
  std::vector<std::string_view> words_;
  size_t at_ = 0;
  LevelDescription* level_ = nullptr;
  // Set while ParseTarget works on a target and null between targets; StartMotion and Attachment
  // rely on it being set.
  TargetPlacement* target_ = nullptr;
  std::set<std::string> seen_;
};

}  // namespace

// The catalogue is assigned only once Run has returned, so the result holds either a catalogue or
// an error, never both.
CatalogueLoad ParseLevelCatalogue(std::string_view text, std::string_view fileName) {
  CatalogueLoad result;
  try {
    result.catalogue = Parser(text, fileName, ParseMode::Catalogue).Run();
  } catch (const CatalogueError& e) {
    result.error = e.message;
  }
  return result;
}

LevelLoad ParseSingleLevel(std::string_view text, std::string_view name, bool numberedParts) {
  LevelLoad result;
  if (text.size() > kMaxLevelBytes) {
    result.error = fmt::format("{}: larger than {} bytes; not a level", name, kMaxLevelBytes);
    return result;
  }
  try {
    ParseMode mode = numberedParts ? ParseMode::SingleLevelParts : ParseMode::SingleLevel;
    // Outside catalogue mode Run returns exactly one level, so front() is valid. It is moved out
    // before the temporary catalogue dies at the end of the statement.
    result.level = std::move(Parser(text, name, mode).Run().levels.front());
  } catch (const CatalogueError& e) {
    result.error = e.message;
  }
  return result;
}

CatalogueLoad LoadLevelCatalogue(const std::string& path) {
  CatalogueLoad result;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    result.error = path + ": cannot open the level catalogue";
    return result;
  }
  std::string text;
  char buffer[8192];
  // The last read usually comes up short and reports failure, yet gcount still holds its bytes: a
  // file of 10000 bytes arrives as 8192 and then 1808. The next read gets 0 and ends the loop.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    text.append(buffer, static_cast<size_t>(in.gcount()));
    // Checked after each chunk, so an oversized file costs at most one buffer more than the limit
    // in memory.
    if (text.size() > kMaxCatalogueBytes) {
      result.error =
          fmt::format("{}: larger than {} bytes; not a level catalogue", path, kMaxCatalogueBytes);
      return result;
    }
  }
  // Reaching the end of the file also puts the stream in a failed state; bad() singles out a real
  // read error, so that a cut-off text is not parsed as if complete.
  if (in.bad()) {
    result.error = path + ": cannot read the level catalogue";
    return result;
  }
  return ParseLevelCatalogue(text, path);
}

std::string DefaultLevelCataloguePath() {
  return (engine::AssetFolder() / "levels/catalogue.txt").string();
}

std::shared_ptr<const LevelCatalogue> ShippedLevelCatalogue() {
  // The initialiser runs once, on the first call, even when threads race for it. A failure is kept
  // as well: later calls return nullptr without reading the file or logging again.
  static const std::shared_ptr<const LevelCatalogue> shipped = [] {
    CatalogueLoad load = LoadLevelCatalogue(DefaultLevelCataloguePath());
    if (!load.ok()) {
      engine::log::Error("{}", load.error);
      return std::shared_ptr<const LevelCatalogue>();
    }
    return std::make_shared<const LevelCatalogue>(std::move(*load.catalogue));
  }();
  return shipped;
}

}  // namespace game
