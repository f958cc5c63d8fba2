// Floats as text: the browser build's way (fmt and strtof) gives the desktop's answers
// (std::to_chars and from_chars) for the texts the stores and the catalogue hold.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/math/FloatText.h"

namespace engine {
namespace {

// Runs both readers over one table, so that any difference between them shows up next to the text
// that caused it.
TEST(FloatText, BothWaysReadTheSameTexts) {
  struct Case {
    const char* text;
    bool ok;
    float value;
  };
  // The rejected texts fix the strict rules: the whole text must be a number, with no plus sign,
  // spaces, hex or suffix. An overflow such as 1e39 fails instead of giving infinity. `strtof`
  // alone would accept several of these, so its wrapper has to refuse them.
  const Case cases[] = {
      {"0", true, 0.0f},      {"-0", true, -0.0f},
      {"1", true, 1.0f},      {"0.1", true, 0.1f},
      {"-2.5", true, -2.5f},  {"1e3", true, 1000.0f},
      {"1E-3", true, 0.001f}, {"3.4028235e38", true, 3.4028235e38f},
      {".5", true, 0.5f},     {"5.", true, 5.0f},
      {"", false, 0},         {"-", false, 0},
      {"+1", false, 0},       {" 1", false, 0},
      {"1 ", false, 0},       {"0x10", false, 0},
      {"1e39", false, 0},     {"1.0f", false, 0},
      {"abc", false, 0},      {"--1", false, 0},
      {"1e", false, 0},
  };
  for (const Case& c : cases) {
    // 42 appears nowhere in the table, so it reveals a reader that writes to its output although
    // it failed.
    float fromStd = 42.0f, fromStrtof = 42.0f;
    bool stdOk = FloatFromText(c.text, fromStd);
    bool strtofOk = detail::FloatFromTextByStrtof(c.text, fromStrtof);
    EXPECT_EQ(stdOk, c.ok) << '"' << c.text << '"';
    EXPECT_EQ(strtofOk, c.ok) << '"' << c.text << '"';
    if (c.ok) {
      EXPECT_EQ(fromStd, c.value) << c.text;
      EXPECT_EQ(fromStrtof, c.value) << c.text;
      // -0 and 0 compare equal, so the sign needs a check of its own.
      EXPECT_EQ(std::signbit(fromStrtof), std::signbit(c.value)) << c.text;
    } else {
      EXPECT_EQ(fromStd, 42.0f) << "left untouched: " << c.text;
      EXPECT_EQ(fromStrtof, 42.0f) << "left untouched: " << c.text;
    }
  }
}

// The values include negative zero, fractions with no exact binary form, and the largest and
// smallest normal floats, where lost digits or range errors would show first.
TEST(FloatText, WrittenTextReadsBackAsTheSameFloat) {
  const float values[] = {0.0f,
                          -0.0f,
                          1.0f,
                          0.1f,
                          1.0f / 3.0f,
                          -123.456f,
                          1e-30f,
                          7e22f,
                          4.5f,
                          16.75f,
                          0.05f,
                          std::numeric_limits<float>::max(),
                          std::numeric_limits<float>::min()};
  for (float v : values) {
    // Each writer's text goes through both readers, giving four round trips per value, so text
    // saved by one build can be loaded by the other.
    for (const std::string& text : {FloatToText(v), detail::FloatToTextByFormat(v)}) {
      float back = 0.0f;
      ASSERT_TRUE(detail::FloatFromTextByStrtof(text, back)) << text;
      EXPECT_EQ(back, v) << text;
      EXPECT_EQ(std::signbit(back), std::signbit(v)) << text;
      ASSERT_TRUE(FloatFromText(text, back)) << text;
      EXPECT_EQ(back, v) << text;
    }
    // Both are the shortest such text, so they are as long as each other.
    EXPECT_EQ(FloatToText(v).size(), detail::FloatToTextByFormat(v).size()) << v;
  }
}

}  // namespace
}  // namespace engine
