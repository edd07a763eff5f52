/*
 * Checks which command-line arguments count as the switch that turns the splash screen off, and
 * the JSON made from the arguments kept at startup. The table tries single arguments behind a
 * program path, since the first element is never read as a switch.
 */
#include "shell/launch_options.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using varqel::shell::asks_for_no_splash;

struct SwitchCase {
  std::string argument;
  bool no_splash;
};

class NoSplashSwitch : public testing::TestWithParam<SwitchCase> {};

TEST_P(NoSplashSwitch, IsRecognisedOnlyInItsOwnForms) {
  EXPECT_EQ(asks_for_no_splash({"/usr/bin/varqel", GetParam().argument}), GetParam().no_splash);
}

// One or more dashes or slashes must lead, in any mix; case is ignored, and surrounding space is
// trimmed, including U+3000 and U+00A0. A bare \xa0 byte is not U+00A0, which UTF-8 writes as
// \xc2\xa0.
INSTANTIATE_TEST_SUITE_P(Arguments, NoSplashSwitch,
                         testing::Values(SwitchCase{"--nosplash", true}, SwitchCase{"/NOSPLASH", true},
                                         SwitchCase{" -NoSplash ", true}, SwitchCase{"\u3000-nosplash\u00a0", true},
                                         SwitchCase{"-/-nosplash", true}, SwitchCase{"nosplash", false},
                                         SwitchCase{"-no-splash", false}, SwitchCase{"-nosplashx", false},
                                         SwitchCase{"-", false}, SwitchCase{"", false},
                                         // Bytes that are not UTF-8 never match, and are never taken as space.
                                         SwitchCase{"-nosplash\xff", false}, SwitchCase{"\xa0-nosplash", false},
                                         SwitchCase{"-nosplas\xc8", false}));

TEST(LaunchOptions, NeverTakesTheProgramsOwnPathAsASwitch) {
  EXPECT_FALSE(asks_for_no_splash({"-nosplash"}));
  EXPECT_FALSE(asks_for_no_splash({"-nosplash", "file.vqm"}));
  EXPECT_TRUE(asks_for_no_splash({"varqel", "file.vqm", "-nosplash"}));
  EXPECT_FALSE(asks_for_no_splash({}));
}

TEST(LaunchOptions, AnswersTheKeptArgumentsAsJson) {
  const char* with_switch[] = {"varqel", "--NOSPLASH"};
  varqel::shell::keep_program_arguments(2, with_switch);
  EXPECT_EQ(varqel::shell::launch_options().body, R"({"no_splash":true})");
  const char* without[] = {"-nosplash"};
  // A second call replaces what the first kept. Its only argument stands in the program's place,
  // so the answer turns false.
  varqel::shell::keep_program_arguments(1, without);
  EXPECT_EQ(varqel::shell::launch_options().body, R"({"no_splash":false})");
}

}  // namespace
