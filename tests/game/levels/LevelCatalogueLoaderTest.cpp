/*
 * Checks how the level catalogue is read, refused and written back. The early tests use the
 * shipped file, parsed once through Shipped(), and compare it with a table of expected counts and
 * with single steps picked from certain levels. The later ones parse text built in memory:
 * CatalogueWithLevel5 makes 88 plain levels and swaps in other lines for level 5, so one fault can
 * be planted at a known line. Error texts are compared whole, which makes their wording, line
 * numbers and order of fields part of what is tested. The last test goes through real files in a
 * temporary directory.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "game/levels/LevelCatalogueFormat.h"
#include "game/levels/LevelCatalogueLoader.h"
#include "tests/game/levels/CatalogueTable.h"

namespace game {
namespace {

const LevelCatalogue& Shipped() {
  // The local static is filled on the first call and lives until the program ends, so the tests
  // share one parse and the references they take into it stay valid.
  static const CatalogueLoad load = LoadLevelCatalogue(DefaultLevelCataloguePath());
  if (!load.ok()) ADD_FAILURE() << load.error;
  return *load.catalogue;
}

TEST(LevelCatalogueTest, ShippedCatalogueHoldsEveryLevelWithItsDesignedTargets) {
  const LevelCatalogue& c = Shipped();
  // This ASSERT ends the test on a wrong count. The 88 levels are numbered 0 to 87, the range that
  // the Find calls at the end step just outside of.
  ASSERT_EQ(c.levels.size(), 88u);
  for (const testing::CatalogueRow& row : testing::kCatalogueRows) {
    // Adds the level number to every failure raised in this pass of the loop, as the checks below
    // don't name it.
    SCOPED_TRACE(::testing::Message() << "level " << row.level);
    const LevelDescription* level = c.Find(row.level);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->index, row.level);
    EXPECT_EQ(static_cast<int>(level->targets.size()), row.targets);
    int counted = 0;
    for (const TargetPlacement& t : level->targets) {
      // Counts by group and not by kind: a bomb placed in the enemy group counts, an enemy hanging
      // under another target doesn't.
      if (t.group == TargetGroup::Enemy && !t.attachment) ++counted;
    }
    EXPECT_EQ(counted, row.counted);
  }
  // One step below and one step above the valid range must both give null, not the nearest level.
  EXPECT_EQ(c.Find(-1), nullptr);
  EXPECT_EQ(c.Find(88), nullptr);
}

TEST(LevelCatalogueTest, OnlyLevelZeroHasTheHint) {
  for (const LevelDescription& level : Shipped().levels) {
    EXPECT_EQ(level.hint, level.index == 0) << "level " << level.index;
  }
}

// Levels are indexed by their own number, but targets by one less than theirs: targets[1] is #2.
// Each block picks a level that uses some part of the format, so a change to that level in the
// shipped file has to be matched here.
TEST(LevelCatalogueTest, ReadsEveryKindOfStep) {
  const LevelCatalogue& c = Shipped();
  // Level 16: the bomb follows one second late on the same swing.
  const TargetPlacement& bomb16 = c.levels[16].targets[1];
  EXPECT_EQ(bomb16.kind, TargetKind::Bomb);
  EXPECT_EQ(bomb16.group, TargetGroup::Bomb);
  EXPECT_EQ(bomb16.motion.type, MotionType::Swing);
  EXPECT_EQ(bomb16.motion.points, std::vector<int>{542});
  EXPECT_FLOAT_EQ(bomb16.motion.duration, 2);
  EXPECT_FLOAT_EQ(bomb16.startDelay, 1);

  // Level 42: the one cubic ease.
  const TargetMotion& m42 = c.levels[42].targets[0].motion;
  EXPECT_EQ(m42.type, MotionType::Path);
  // The extra parentheses keep the preprocessor from splitting the braced list at its commas into
  // more macro arguments.
  EXPECT_EQ(m42.points, (std::vector<int>{510, 500, 150}));
  EXPECT_EQ(m42.ease, MotionEase::CubicInOut);
  EXPECT_EQ(m42.shape, engine::PathType::CatmullRom);
  EXPECT_EQ(m42.loop, engine::LoopType::Yoyo);

  // Level 87: straight segments, restart.
  const TargetMotion& m87 = c.levels[87].targets[7].motion;
  EXPECT_EQ(m87.shape, engine::PathType::Linear);
  EXPECT_EQ(m87.loop, engine::LoopType::Restart);

  // Level 52: the hidden pivot and the assembly hanging under it.
  const LevelDescription& l52 = c.levels[52];
  EXPECT_TRUE(l52.targets[1].hidden);
  const TargetPlacement& hub = l52.targets[2];
  EXPECT_FALSE(hub.turning);
  // An ASSERT, because the next lines dereference the optional; an EXPECT would carry on into an
  // empty one.
  ASSERT_TRUE(hub.attachment);
  // The carrier is stored as the target's written number, counted from 1. So 2 means #2, which is
  // targets[1], the hidden target checked above, while hub itself is targets[2], or #3.
  EXPECT_EQ(hub.attachment->carrier, 2);
  EXPECT_EQ(hub.attachment->part, AttachPart::Cube);
  ASSERT_TRUE(hub.localPosition);
  EXPECT_EQ(*hub.localPosition, glm::vec3(0, 0, -2));
  // Everything from #4 on hangs under #3, the hub. With no ".cube" or ".marsCube" the part is
  // Root, and with no pos(...) the local position stays unset, which is not the same as a position
  // of zero.
  for (size_t i = 3; i < l52.targets.size(); ++i) {
    ASSERT_TRUE(l52.targets[i].attachment);
    EXPECT_EQ(l52.targets[i].attachment->carrier, 3);
    EXPECT_EQ(l52.targets[i].attachment->part, AttachPart::Root);
    EXPECT_FALSE(l52.targets[i].localPosition);
  }

  // Level 68: bombs in the enemy group along the fat body.
  const TargetPlacement& b68 = c.levels[68].targets[5];
  EXPECT_EQ(b68.group, TargetGroup::Enemy);
  EXPECT_EQ(*b68.localPosition, glm::vec3(7.5f, 0, 0));

  // Level 64: the stretched bomb; level 74's moon; level 81's sequences.
  EXPECT_FLOAT_EQ(*c.levels[64].targets[0].stretch, 14);
  EXPECT_EQ(c.levels[74].targets[3].attachment->part, AttachPart::MarsCube);
  const TargetPlacement& s81 = c.levels[81].targets[2];
  EXPECT_EQ(s81.motion.type, MotionType::Sequence);
  EXPECT_EQ(s81.motion.points, (std::vector<int>{262, 258, 398, 402}));
  EXPECT_FLOAT_EQ(s81.startDelay, 0.4f);

  // Levels 60 and 71 keep their zero-length segments as written.
  EXPECT_EQ(c.levels[60].targets[7].motion.points.front(), 160);
  const std::vector<int>& w71 = c.levels[71].targets[5].motion.points;
  EXPECT_EQ(w71.front(), 432);
  // The last waypoint but one equals the last, so a reader that merged repeated neighbours would
  // be noticed here.
  EXPECT_EQ(w71[w71.size() - 2], 432);
  EXPECT_EQ(w71.back(), 432);
}

TEST(LevelCatalogueTest, WritingTheCatalogueOutReadsBackTheSame) {
  std::string written = FormatCatalogue(Shipped());
  CatalogueLoad again = ParseLevelCatalogue(written, "written");
  ASSERT_TRUE(again.ok()) << again.error;
  // Compares text with text, so no equality on the level types is needed. A field that the writer
  // left out would be absent from both texts and go unseen, which is why two targets are spelled
  // out below.
  EXPECT_EQ(FormatCatalogue(*again.catalogue), written);
  EXPECT_EQ(FormatTarget(Shipped().levels[52].targets[2]),
            "#3 B330 still under #2.cube pos(0, 0, -2)");
  // Level 42's path is a Catmull-Rom curve with a yoyo loop, and neither word appears here: the
  // writer leaves out settings that equal the defaults and names only the cubic ease.
  EXPECT_EQ(FormatTarget(Shipped().levels[42].targets[0]),
            "#1 E150 path(510 500 150) 4s cubic in-out");
}

// A valid catalogue of one plain target a level, with level 5's lines replaced.
std::string CatalogueWithLevel5(const std::string& body) {
  std::string text = "// test catalogue\n";
  for (int i = 0; i < 88; ++i) {
    text += "level " + std::to_string(i) + "\n";
    // The body must end its own last line, or "level 6" would be joined to it. An empty body
    // leaves level 5 without targets.
    text += i == 5 ? body : "  #1 E332\n";
  }
  return text;
}

// The message starts with the line number, since the loop below puts "test.txt:" in front of it.
struct BadCase {
  const char* body;     // level 5's lines
  const char* message;  // the whole message after the file name
};

// The line in each message is where the fault is noticed: 13 for the first target, 14 for the
// second, but 12 for a level without targets, which has only its own line to point to. In "path(1
// 2 2s" the list is still open, so the duration is taken for a grid point. "nans" is refused as no
// duration at all, not as one out of range, and the control byte 0x01 is shown escaped in the
// message.
TEST(LevelCatalogueTest, BadFilesNameTheLineLevelTargetAndField) {
  // Level 5 begins on line 12 of the test file, its first target on line 13.
  const BadCase cases[] = {
      {"  #1 X332\n",
       "13: level 5, target #1, kind: unknown kind \"X\"; a target is E, B, F or "
       "M and its grid point, like E122"},
      {"  #1 E665\n", "13: level 5, target #1, point: point 665 is outside 0 to 664"},
      {"  #1 E-1\n", "13: level 5, target #1, point: point -1 is outside 0 to 664"},
      {"  #1 E\n", "13: level 5, target #1, point: \"E\" has no grid point, like E122"},
      {"  #1 E33x\n", "13: level 5, target #1, point: \"33x\" is not a grid point"},
      {"  #1 E332 swing 700 2s\n", "13: level 5, target #1, swing: point 700 is outside 0 to 664"},
      {"  #1 E332 swing 300\n", "13: level 5, target #1, swing: missing duration"},
      {"  #1 E332 swing 300 2\n",
       "13: level 5, target #1, swing: \"2\" is not a duration in seconds, like 2s"},
      {"  #1 E332 swing 300 0s\n",
       "13: level 5, target #1, swing: duration of 0s is outside 0.01s to 3600s"},
      {"  #1 E332 swing 300 nans\n",
       "13: level 5, target #1, swing: \"nans\" is not a duration in seconds, like 2s"},
      {"  #1 E332 path(1 2 3)\n", "13: level 5, target #1, path: missing duration"},
      {"  #1 E332 path() 2s\n", "13: level 5, target #1, path: needs at least one point"},
      {"  #1 E332 path(1 2 2s\n", "13: level 5, target #1, path: \"2s\" is not a grid point"},
      {"  #1 E332 path(1 2\n", "13: level 5, target #1, path: missing \")\""},
      {"  #1 E332 seq(1 2) swing 3 2s\n",
       "13: level 5, target #1, swing: a target has at most one motion (swing, path or seq)"},
      {"  #1 E332 restart\n", "13: level 5, target #1, loop mode: only a path has a loop mode"},
      {"  #1 E332 swing 3 2s line\n", "13: level 5, target #1, shape: only a path has a shape"},
      {"  #1 E332 seq(1) cubic in-out\n",
       "13: level 5, target #1, ease: only a swing or a path has an ease"},
      {"  #1 E332 cubic\n", "13: level 5, target #1, ease: missing \"in-out\""},
      {"  #1 E332 after 1s\n", "13: level 5, target #1, after: delays no motion"},
      {"  #1 E332 swing 3 2s after -1s\n",
       "13: level 5, target #1, after: delay of -1s is outside 0s to 3600s"},
      {"  #1 E332 still still\n", "13: level 5, target #1, still: given twice"},
      {"  #1 E332 in bomb\n", "13: level 5, target #1, group: missing \"group\""},
      {"  #1 E332 in red group\n",
       "13: level 5, target #1, group: unknown group \"red\"; a target goes in enemy group or in "
       "bomb group"},
      {"  #1 E332 under #2\n  #2 E330\n",
       "13: level 5, target #1, under: target #2 does not exist or comes later; a target hangs "
       "under an earlier one"},
      {"  #1 E332\n  #2 E330 under #1\n  #3 B330 under #7.cube\n",
       "15: level 5, target #3, under: target #7 does not exist or comes later; a target hangs "
       "under an earlier one"},
      {"  #1 E332 under #1\n", "13: level 5, target #1, under: a target cannot hang under itself"},
      {"  #1 E332\n  #2 E330 under #0\n",
       "14: level 5, target #2, under: target #0 does not exist or comes later; a target hangs "
       "under an earlier one"},
      {"  #1 E332\n  #2 E330 under #1.marsCube\n",
       "14: level 5, target #2, under: target #1 is E and has no marsCube; only a Mars target (M) "
       "has one"},
      {"  #1 M332\n  #2 E330 under #1.wing\n",
       "14: level 5, target #2, under: unknown part \"wing\"; a target hangs under #k, #k.cube or "
       "#k.marsCube"},
      {"  #1 E332\n  #2 E330 under 1\n",
       "14: level 5, target #2, under: \"1\" is not a target, like #2 or #2.cube"},
      {"  #1 E332 pos(1, 2, 3)\n",
       "13: level 5, target #1, pos: a local position needs an attachment (under #k)"},
      {"  #1 E332\n  #2 E330 under #1 pos(1, 2)\n",
       "14: level 5, target #2, pos: expected \",\", found \")\""},
      {"  #1 E332\n  #2 E330 under #1 pos(1, 2, 1x3)\n",
       "14: level 5, target #2, pos: \"1x3\" is not a number"},
      {"  #1 E332\n  #2 E330 under #1 pos(1, 2, 500)\n",
       "14: level 5, target #2, pos: 500 is outside -100 to 100"},
      {"  #1 E332 scale 14\n", "13: level 5, target #1, scale: expected \"x\", found \"14\""},
      {"  #1 E332 scale x 0\n", "13: level 5, target #1, scale: 0 is outside 0.01 to 100"},
      {"  #1 E332 wobble\n", "13: level 5, target #1: unknown word \"wobble\""},
      {"  #2 E332\n",
       "13: level 5: target \"#2\" where #1 comes; targets are numbered in order "
       "from #1"},
      {"  #one E332\n", "13: level 5: \"#one\" is not a target number like #1"},
      {"  #1 E332\n  hint\n  hint\n", "15: level 5, hint: given twice"},
      {"  #1 E332\n  hint please\n", "14: level 5, hint: unexpected \"please\" after hint"},
      {"  #1 E332\n  draw\n",
       "14: level 5: \"draw\" is not a level line, a target (#n ...) or hint"},
      {"", "12: level 5: places no target"},
      {"  #1 E332\nlevel 7\n",
       "14: level: found level 7 where level 6 comes; levels are listed "
       "in order, each once"},
      {"  #1 E332\x01\n", "13: level 5, target #1, point: \"332\\x01\" is not a grid point"},
  };
  for (const BadCase& bad : cases) {
    CatalogueLoad load = ParseLevelCatalogue(CatalogueWithLevel5(bad.body), "test.txt");
    // EXPECT lets the remaining cases run after a failure, and the body printed with it tells
    // which case failed.
    EXPECT_FALSE(load.ok()) << bad.body;
    EXPECT_EQ(load.error, std::string("test.txt:") + bad.message) << bad.body;
  }
}

TEST(LevelCatalogueTest, BadFileShapes) {
  // A missing level is known only once the whole text has been read, so this message has a file
  // name but no line number.
  EXPECT_EQ(ParseLevelCatalogue("", "a.txt").error,
            "a.txt: level 0 is missing; a catalogue holds the levels 0 to 87");
  EXPECT_EQ(ParseLevelCatalogue("  #1 E332\n", "a.txt").error,
            "a.txt:1: a target comes before the first level line");
  EXPECT_EQ(ParseLevelCatalogue("hint\n", "a.txt").error,
            "a.txt:1: hint: comes before the first level line");
  EXPECT_EQ(ParseLevelCatalogue("level 88\n", "a.txt").error,
            "a.txt:1: level: level 88 is outside 0 to 87");
  EXPECT_EQ(ParseLevelCatalogue("level\n", "a.txt").error,
            "a.txt:1: level: missing the level number");
  EXPECT_EQ(ParseLevelCatalogue("level 0 1\n", "a.txt").error, "a.txt:1: level: unexpected \"1\"");
  std::string upTo40 = CatalogueWithLevel5("  #1 E332\n");
  // Cuts the text just before level 41, leaving 0 to 40 complete; the first absent level is the
  // one named.
  upTo40 = upTo40.substr(0, upTo40.find("level 41"));
  EXPECT_EQ(ParseLevelCatalogue(upTo40, "a.txt").error,
            "a.txt: level 41 is missing; a catalogue holds the levels 0 to 87");
  std::string crowded = "  #1 E332\n";
  for (int i = 2; i <= 101; ++i) crowded += "  #" + std::to_string(i) + " E332\n";
  EXPECT_EQ(ParseLevelCatalogue(CatalogueWithLevel5(crowded), "a.txt").error,
            "a.txt:113: level 5: more than 100 targets in one level");
}

TEST(LevelCatalogueTest, AcceptsWhatTheFormatAllows) {
  // Packs the tolerated variations into one level: a trailing comment, a CRLF line end, a leading
  // tab, a number without its leading zero, and words in an unusual order.
  CatalogueLoad load = ParseLevelCatalogue(
      CatalogueWithLevel5("  #1 M332 // the planet\r\n"
                          "\t#2 B330 in enemy group under #1.marsCube pos(-1.5, 0, .5) hidden\n"
                          "  #3 E100 path(1 2 3) 1.5s bezier incremental linear after 0s\n"
                          "  #4 F200 scale x 2.5 swing 201 3s cubic in-out\n"
                          "  hint\n"),
      "ok.txt");
  ASSERT_TRUE(load.ok()) << load.error;
  const LevelDescription& l = load.catalogue->levels[5];
  EXPECT_TRUE(l.hint);
  EXPECT_EQ(FormatTarget(l.targets[1]),
            "#2 B330 in enemy group under #1.marsCube pos(-1.5, 0, 0.5) hidden");
  // "linear" and "after 0s" were given but only restate defaults, so they aren't written back.
  EXPECT_EQ(FormatTarget(l.targets[2]), "#3 E100 path(1 2 3) 1.5s bezier incremental");
  // The scale stood before the swing in the input; the writer has its own fixed order and puts it
  // last.
  EXPECT_EQ(FormatTarget(l.targets[3]), "#4 F200 swing 201 3s cubic in-out scale x 2.5");
}

TEST(LevelCatalogueTest, FilesThatCannotBeRead) {
  namespace fs = std::filesystem;
  // The process id keeps test runs going on at the same time out of each other's directory.
  fs::path dir = fs::temp_directory_path() / ("catalogue_test_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::string missing = (dir / "missing.txt").string();
  EXPECT_EQ(LoadLevelCatalogue(missing).error, missing + ": cannot open the level catalogue");

  std::string big = (dir / "big.txt").string();
  {
    // The inner block closes the stream, and so flushes it, before the loader opens the file.
    std::ofstream out(big);
    // One byte over the limit. The expected error is about size, not about level 0 being missing,
    // so the size has to be checked before the content.
    out << std::string(kMaxCatalogueBytes + 1, '\n');
  }
  EXPECT_EQ(LoadLevelCatalogue(big).error,
            big + ": larger than 1048576 bytes; not a level catalogue");

  std::string bad = (dir / "bad.txt").string();
  {
    std::ofstream out(bad);
    out << CatalogueWithLevel5("  #1 E999\n");
  }
  EXPECT_EQ(LoadLevelCatalogue(bad).error,
            bad + ":13: level 5, target #1, point: point 999 is outside 0 to 664");
  // Reached even when a check above fails, since those are all EXPECTs and don't leave the test.
  fs::remove_all(dir);
}

}  // namespace
}  // namespace game
