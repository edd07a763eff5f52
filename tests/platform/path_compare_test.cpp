/*
 * Checks that paths are equal when their components are, so doubled slashes, a trailing slash and
 * "." do not count, while case and ".." do.
 */
#include "platform/path_compare.h"

#include <gtest/gtest.h>

namespace {

TEST(PathsEqual, ComparesComponentsWithoutResolvingAnything) {
  const struct {
    const char* a;
    const char* b;
    bool equal;
  } cases[] = {
      {"/home/u/fonts", "/home/u/fonts", true},
      {"/home//u/fonts", "/home/u/fonts", true},
      {"/home/u/fonts/", "/home/u/fonts", true},
      {"/home/./u/fonts", "/home/u/fonts", true},
      {"home/u", "/home/u", false},
      {"/home/u/../u/fonts", "/home/u/fonts", false},
      {"/home/u/Fonts", "/home/u/fonts", false},
      {"/home/u/fonts2", "/home/u/fonts", false},
      {"", "", true},
      {"/", "//", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(varqel::platform::paths_equal(c.a, c.b), c.equal) << c.a << " vs " << c.b;
    // Swapping the arguments shows that the order does not matter.
    EXPECT_EQ(varqel::platform::paths_equal(c.b, c.a), c.equal) << c.b << " vs " << c.a;
  }
}

}  // namespace
