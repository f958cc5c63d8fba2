// Libraries opened when first needed: a missing library or call is an error naming it, never a
// crash.
#include <gtest/gtest.h>

#include "engine/core/internal/SharedLibrary.h"

namespace engine {
namespace {

TEST(SharedLibraryTest, FindsCallsAndNamesWhatIsMissing) {
  SharedLibrary libc("libc.so.6");
  size_t (*length)(const char*) = nullptr;
  libc.Bind(length, "strlen");
  ASSERT_TRUE(libc.ok()) << libc.error();
  ASSERT_NE(length, nullptr);
  EXPECT_EQ(length("four"), 4u);

  void (*nothing)() = nullptr;
  libc.Bind(nothing, "flightline_no_such_call");
  EXPECT_EQ(nothing, nullptr);
  EXPECT_FALSE(libc.ok());
  EXPECT_EQ(libc.error(), "libc.so.6 has no flightline_no_such_call");

  SharedLibrary missing("libflightline-missing.so.1");
  missing.Bind(length, "strlen");
  EXPECT_EQ(length, nullptr);
  EXPECT_FALSE(missing.ok());
  EXPECT_EQ(missing.error().rfind("cannot load libflightline-missing.so.1: ", 0), 0u)
      << missing.error();
}

}  // namespace
}  // namespace engine
