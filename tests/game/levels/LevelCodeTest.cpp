/*
 * Checks that a level survives the trip into a one-line code and back, and that damaged codes and
 * level files are refused with a reason. Levels come from the shipped catalogue or from lines
 * written here; they go through MakeLevelCode to ReadLevelCode, and the shipped ones are compared
 * with the originals as level lines. The last test reads such lines as a plain file, without a
 * code.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/assets/Crc32.h"
#include "game/levels/LevelCatalogueFormat.h"
#include "game/levels/LevelCatalogueLoader.h"
#include "game/levels/LevelCode.h"

namespace game {
namespace {

// A code whose check digits fit `body`, so only the level's own lines can be at fault.
std::string Sealed(std::string_view body) {
  // The digits cover the body alone, and the zero padding keeps them at the eight the reader
  // demands.
  return fmt::format("FL1 {:08x} {}", engine::Crc32(body.data(), body.size()), body);
}

TEST(LevelCodeTest, EveryShippedLevelReadsBackFromItsCode) {
  CatalogueLoad shipped = LoadLevelCatalogue(DefaultLevelCataloguePath());
  ASSERT_TRUE(shipped.ok()) << shipped.error;
  size_t longest = 0;
  for (LevelDescription level : shipped.catalogue->levels) {
    std::string code = MakeLevelCode(level);
    longest = std::max(longest, code.size());
    LevelLoad back = ReadLevelCode("  " + code + "\r\n");  // as a paste may bring it
    ASSERT_TRUE(back.ok()) << "level " << level.index << ": " << back.error;
    // The loop variable is a copy, so the catalogue stays untouched. A code carries no level line,
    // so the number has to be levelled out before the two are compared.
    level.index = 0;
    EXPECT_EQ(FormatLevelLines(*back.level), FormatLevelLines(level)) << code;
  }
  // The busiest level (52, seventeen targets hanging together) still fits a message.
  EXPECT_LT(longest, 1000u);
}

TEST(LevelCodeTest, RefusesBadCodesWithTheirReason) {
  const std::string good = Sealed("#1 E332; #2 B122 swing 542 2s");
  std::string changed = good;
  changed[changed.size() - 2] = '3';  // 542 2s -> 542 3s
  struct Case {
    std::string code;
    std::string error;
  };
  // Positions count from 1 over the whole code, whose prefix takes 13 characters: in "#1 E332; #2
  // B122 //" the slashes follow 17 more, at 31. Parts are split at semicolons and also count from
  // 1.
  const Case cases[] = {
      {"", "level code: empty; paste a code that starts with FL1"},
      {"FL2 00000000 #1 E332", "level code: does not start with \"FL1 \"; not a level code"},
      {"FL1 #1 E332", "level code: the eight check digits after \"FL1\" are missing or damaged"},
      {"FL1 12345678", "level code: the eight check digits after \"FL1\" are missing or damaged"},
      {changed, "level code: damaged: its check digits do not match the rest"},
      {"FL1 00000000 #1\tE332", "level code: character 16 is not printable (byte 0x09)"},
      {"FL1 00000000 #1 E332\n#2 E1", "level code: character 21 is not printable (byte 0x0a)"},
      {std::string(kMaxLevelCodeBytes + 1, 'F'), "level code: longer than 17408 characters"},
      {Sealed("#1 E332; #2 E700"),
       "level code, part 2: target #2, point: point 700 is outside 0 to 664"},
      {Sealed("#1 X332"), "level code, part 1: target #1, kind: unknown kind \"X\""},
      {Sealed("#1 E332; #2 E10 under #3"),
       "level code, part 2: target #2, under: target #3 does not exist or comes later"},
      {Sealed("level 3; #1 E332"), "level code, part 1: level: a single level has no level line"},
      {Sealed(";"), "level code: places no target"},
      {Sealed("#1 E332 swing 100 0s"), "level code, part 1: target #1, swing: duration of 0s"},
      // A code has no comments: "//" is damage, never the end of its part.
      {Sealed("#1 E332; #2 B122 // swing 542 2s"),
       "level code, part 2: damaged: \"//\" at character 31; a code holds no comments"},
      {Sealed("#1 E332 swing 100 2s//x"), "level code, part 1: damaged: \"//\" at character 34"},
      {Sealed("#1 E332; #2 E10 path(1 2 3) 2s; #3 B1//"),
       "level code, part 3: damaged: \"//\" at character 51"},
  };
  for (const Case& c : cases) {
    LevelLoad load = ReadLevelCode(c.code);
    EXPECT_FALSE(load.ok()) << c.code;
    // Searching backwards from position 0 can match only at the start, so the error may go on
    // after the expected words.
    EXPECT_EQ(load.error.rfind(c.error, 0), 0u) << "got: " << load.error;
  }
  EXPECT_TRUE(ReadLevelCode(good).ok()) << ReadLevelCode(good).error;

  // A level near the loader's limits (100 targets, 30 waypoints each: 14 KB) still has a code that
  // reads back.
  std::string lines;
  for (int n = 1; n <= 100; ++n) {
    lines += fmt::format("#{} E{} path(", n, n);
    // Points 600 to 629 lie within 0 to 664 and take three digits, which makes the lines long but
    // leaves them under the 16384-byte limit.
    for (int p = 0; p < 30; ++p) lines += fmt::format("{} ", 600 + p);
    lines += ") 2s\n";
  }
  LevelLoad big = ParseSingleLevel(lines, "big");
  ASSERT_TRUE(big.ok()) << big.error;
  std::string code = MakeLevelCode(*big.level);
  EXPECT_GT(code.size(), 4096u);
  EXPECT_TRUE(ReadLevelCode(code).ok()) << ReadLevelCode(code).error;
}

TEST(LevelCodeTest, ASingleLevelFileIsTheCataloguesLinesWithoutTheLevelLine) {
  LevelLoad load = ParseSingleLevel(
      "// made in the editor\n#1 M300\n#2 E10 under #1.marsCube "
      "pos(1, 0, 0)\nhint\n",
      "mine.txt");
  ASSERT_TRUE(load.ok()) << load.error;
  // A level read alone has no number of its own and gets index 0.
  EXPECT_EQ(load.level->index, 0);
  ASSERT_EQ(load.level->targets.size(), 2u);
  EXPECT_EQ(load.level->targets[1].attachment->part, AttachPart::MarsCube);
  EXPECT_TRUE(load.level->hint);

  LevelLoad bad = ParseSingleLevel("#1 E332\n#1 E333\n", "mine.txt");
  EXPECT_EQ(bad.error.rfind("mine.txt:2: target \"#1\" where #2 comes", 0), 0u) << bad.error;
  // One byte over the limit and nothing but spaces: the size has to be reported, not the lack of
  // targets.
  LevelLoad big = ParseSingleLevel(std::string(kMaxLevelBytes + 1, ' '), "mine.txt");
  EXPECT_EQ(big.error, "mine.txt: larger than 16384 bytes; not a level");
}

}  // namespace
}  // namespace game
