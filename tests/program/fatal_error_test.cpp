/*
 * Runs the probe program once for each way of dying and checks what it leaves behind: the signal
 * that ended it, its standard error, and a single [panic] entry in its error log. The crash has to
 * happen in a child process, as it would otherwise end the test run itself.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <regex>

#include "temporary_folder.h"

namespace varqel::program {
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
  const auto run = run_probe(VARQEL_PROGRAM_PROBE, folder.path(), folder.path() / "home", {GetParam().mode});

  // WTERMSIG has a meaning only for a process ended by a signal, so this must hold before the next
  // check.
  ASSERT_TRUE(WIFSIGNALED(run.wait_status));
  EXPECT_EQ(WTERMSIG(run.wait_status), GetParam().signal);
  EXPECT_TRUE(std::regex_search(run.standard_error, std::regex(GetParam().standard_error))) << run.standard_error;

  const std::string log = read_file(folder.path() / "vqr_error.log");
  const std::regex entry(R"(^\[\d{4}-\d\d-\d\d \d\d:\d\d:\d\d UTC\] \[panic\] v4\.0\.12 )" +
                         std::string(GetParam().logged) + "\n$");
  // The clock time is matched by shape only. regex_match must cover the whole log, so a second
  // entry or stray text fails.
  EXPECT_TRUE(std::regex_match(log, entry)) << log;
}

// The logged message has its second line indented by four spaces, while standard error carries the
// same line without indent. The segmentation fault expects a log entry but an empty standard
// error.
INSTANTIATE_TEST_SUITE_P(
    FatalErrorHook, FatalErrors,
    ::testing::Values(
        FatalCase{"fatal-error", SIGABRT, R"(panicked at \S*program_probe\.cpp:\d+:\d+:\n    the probe gave up)",
                  R"(thread '[^']+' panicked at \S*program_probe\.cpp:\d+:\d+:\nthe probe gave up\n)"},
        FatalCase{"fatal-error-on-thread", SIGABRT, R"(panicked at \S*program_probe\.cpp:\d+:\d+:\n    the worker gave up)",
                  R"(panicked at \S*program_probe\.cpp:\d+:\d+:\nthe worker gave up\n)"},
        FatalCase{"uncaught-exception-on-thread", SIGABRT, R"(panicked at std::terminate:\n    nobody caught this)",
                  R"(terminate called after throwing an instance of 'std::runtime_error'\n  what\(\):  nobody caught this)"},
        FatalCase{"segmentation-fault", SIGSEGV, R"(panicked at fatal signal SIGSEGV)", R"(^$)"}));

}  // namespace
}  // namespace varqel::program
