/*
 * Checks the two limits on text meant for display: shown_text shortens to a number of characters,
 * and refuse_oversized_arguments rejects a call by its byte count.
 */
#include "framework/display_text.h"

#include <gtest/gtest.h>

#include "framework/arguments.h"

namespace varqel::framework {
namespace {

TEST(ShownText, CutsLongTextsAtACharacterWithAnEllipsis) {
  const struct {
    std::string text;
    std::size_t max;
    std::string shown;
  } cases[] = {
      {"Varqel", 6, "Varqel"},
      {"Varqel", 3, "Var…"},
      {"کتاب خانہ", 4, "کتاب…"},  // two bytes a letter: the cut never splits one
      {"", 0, ""},
      {std::string(17 * 1024 * 1024, 'x'), kMaxTitleCharacters, std::string(kMaxTitleCharacters, 'x') + "…"},
  };
  // The failure label is cut to 20 bytes because one case is 17 MB long.
  for (const auto& c : cases) EXPECT_EQ(shown_text(c.text, c.max), c.shown) << c.text.substr(0, 20);
}

TEST(ShownText, ArgumentsOfMegabytesAreRefusedBeforeTheyAreRead) {
  // Takes just the size, so it can run before parsing. The limit itself passes; one byte more
  // throws.
  EXPECT_NO_THROW(refuse_oversized_arguments("plugin:window|set_title", kMaxShownArgumentBytes));
  try {
    refuse_oversized_arguments("plugin:window|set_title", kMaxShownArgumentBytes + 1);
    ADD_FAILURE() << "accepted";
  } catch (const CommandError& error) {
    EXPECT_STREQ(error.what(), "The arguments of plugin:window|set_title are larger than 1 MB.");
  }
}

}  // namespace
}  // namespace varqel::framework
