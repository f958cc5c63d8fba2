// The manual page's options and keys are the option table's, in roff.
#include <gtest/gtest.h>

#include "app/ManualPage.h"
#include "app/OptionTable.h"

namespace app {
namespace {

TEST(ManualPageTest, TheMarkersBecomeTheTablesSections) {
  std::string page = ".SH CONTROLS\n";
  // Each marker stands on a line of its own under its heading, so the text checked below also
  // shows which table filled which section.
  page.append(kManualKeysMarker).append("\n.SH OPTIONS\n");
  page.append(kManualOptionsMarker).append("\n.SH FILES\n");
  const std::string filled = FillManualPage(page);
  // A dot, a backslash and a double quote open a roff comment; none may be left once both markers
  // are filled.
  EXPECT_EQ(filled.find(".\\\""), std::string::npos);
  // This checks presence as well as order: a missing keys section gives npos, the largest size_t,
  // which is not less than anything.
  EXPECT_LT(filled.find(".SH CONTROLS\n.TP\n.B mouse\n"), filled.find(".SH OPTIONS\n"));
  EXPECT_NE(filled.find(".SH OPTIONS\n.TP\n.B \\-\\-headless\n"), std::string::npos);
  EXPECT_NE(filled.find("\n.BI \\-\\-frames \" N\"\nrun N frames, then exit\n"), std::string::npos);
  EXPECT_NE(filled.find("\n.BI \\-\\-daily\\-book \" DATE N\"\n"), std::string::npos);
  EXPECT_NE(filled.find("\n.BR \\-\\-help \", \" \\-h\n"), std::string::npos);
  EXPECT_NE(filled.find("\n.TP\n.B F3\n"), std::string::npos);
  // Every option once, every key once.
  size_t paragraphs = 0;
  // Each table entry opens one .TP paragraph and the page brings none of its own, so the count
  // equals the two table sizes added.
  for (size_t at = filled.find(".TP\n"); at != std::string::npos; at = filled.find(".TP\n", at + 1))
    ++paragraphs;
  EXPECT_EQ(paragraphs, OptionTable().size() + KeyTable().size());
  EXPECT_TRUE(filled.ends_with(".SH FILES\n"));
}

TEST(ManualPageTest, APageWithoutBothMarkersIsRefused) {
  EXPECT_EQ(FillManualPage(".SH OPTIONS\n"), "");
  EXPECT_EQ(FillManualPage(kManualOptionsMarker), "");
  EXPECT_EQ(FillManualPage(kManualKeysMarker), "");
}

}  // namespace
}  // namespace app
