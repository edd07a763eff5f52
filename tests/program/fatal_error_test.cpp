#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <regex>

#include "temporary_folder.h"

namespace varqel::app {
namespace {

using testing::read_file;
using testing::run_probe;
using testing::TemporaryFolder;

struct FatalCase {
  const char* mode;
  int signal;                 // how the process ends
  const char* logged;         // the entry's message, as a pattern
  const char* standard_error; // the usual text, as a pattern
};

class FatalErrors : public ::testing::TestWithParam<FatalCase> {};

TEST_P(FatalErrors, LeaveOnePanicEntryAndEndAsBefore) {
  TemporaryFolder folder;
  const auto run = run_probe(folder.path(), folder.path() / "home", {GetParam().mode});

  ASSERT_TRUE(WIFSIGNALED(run.wait_status));
  EXPECT_EQ(WTERMSIG(run.wait_status), GetParam().signal);
  EXPECT_TRUE(std::regex_search(run.standard_error, std::regex(GetParam().standard_error))) << run.standard_error;

  const std::string log = read_file(folder.path() / "vqr_error.log");
  const std::regex entry(R"(^\[\d{4}-\d\d-\d\d \d\d:\d\d:\d\d UTC\] \[panic\] v4\.0\.12 )" +
                         std::string(GetParam().logged) + "\n$");
  EXPECT_TRUE(std::regex_match(log, entry)) << log;
}

INSTANTIATE_TEST_SUITE_P(
    FatalErrorHook, FatalErrors,
    ::testing::Values(
        FatalCase{"fatal-error", SIGABRT, R"(panicked at \S*app_probe\.cpp:\d+:\d+:\n    the probe gave up)",
                  R"(thread '[^']+' panicked at \S*app_probe\.cpp:\d+:\d+:\nthe probe gave up\n)"},
        FatalCase{"fatal-error-on-thread", SIGABRT, R"(panicked at \S*app_probe\.cpp:\d+:\d+:\n    the worker gave up)",
                  R"(panicked at \S*app_probe\.cpp:\d+:\d+:\nthe worker gave up\n)"},
        FatalCase{"uncaught-exception-on-thread", SIGABRT, R"(panicked at std::terminate:\n    nobody caught this)",
                  R"(terminate called after throwing an instance of 'std::runtime_error'\n  what\(\):  nobody caught this)"},
        FatalCase{"segmentation-fault", SIGSEGV, R"(panicked at fatal signal SIGSEGV)", R"(^$)"}));

TEST(LogErrorCommand, AnswersThePathBesideTheProgramAndCutsLongText) {
  TemporaryFolder folder;
  const std::string source(70, 's');
  std::string message;
  for (int i = 0; i < 10000; ++i) message += "ب";

  const auto run = run_probe(folder.path(), folder.path() / "home", {"log-error", source, message});
  const auto log = folder.path() / "vqr_error.log";
  EXPECT_EQ(run.standard_output, "json \"" + log.string() + "\"");
  std::string kept_message;
  for (int i = 0; i < 8000; ++i) kept_message += "ب";
  const std::string text = read_file(log);
  EXPECT_NE(text.find("] [" + std::string(60, 's') + "] v4.0.12 " + kept_message + "\n"), std::string::npos) << text.size();
  EXPECT_TRUE(text.ends_with(kept_message + "\n"));
}

TEST(LogErrorCommand, AnswersTheFallbackPathWhenTheProgramFolderRefuses) {
  TemporaryFolder folder;
  std::filesystem::create_directory(folder.path() / "vqr_error.log");
  const auto run = run_probe(folder.path(), folder.path() / "home", {"log-error", "save", "a\r\nb\nc"});
  const auto log = folder.path() / "home/Library/Logs/VarqelMultiplatform/vqr_error.log";
  EXPECT_EQ(run.standard_output, "json \"" + log.string() + "\"");
  EXPECT_TRUE(std::regex_match(read_file(log), std::regex(R"(\[[^\]]+ UTC\] \[save\] v4\.0\.12 a\n    b\n    c\n)")));
}

}  // namespace
}  // namespace varqel::app
