/*
 * Calls write_error_log with a fresh temporary folder and compares the bytes left in vqr_error.log
 * with the expected text. The call takes a pair of optional folders, a time, a tag and a message,
 * and the expected entry reads "[time] [tag] v4.0.12 message". Because the time is passed in and
 * not read from a clock, whole files can be compared exactly. Two parameterized suites cover the
 * time and the message text; the single tests cover the size limit, the fallback folder, the error
 * texts and concurrent writers.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <thread>

#include "program/error_log.h"
#include "temporary_folder.h"

namespace varqel::program {
namespace {

using testing::read_file;
using testing::TemporaryFolder;

// 11016 days of 86400 seconds: 10957 days lead to 2000-01-01, then 31 for January and 28 more
// reach 29 February.
constexpr std::int64_t leap_day = 951782400;  // 2000-02-29 00:00:00 UTC

struct TimeCase {
  std::int64_t unix_seconds;
  const char* text;
};

class EntryTime : public ::testing::TestWithParam<TimeCase> {};

TEST_P(EntryTime, IsWrittenInUtc) {
  TemporaryFolder folder;
  const ErrorLogWrite written = write_error_log({folder.path(), std::nullopt}, GetParam().unix_seconds, "x", "m");
  ASSERT_TRUE(written.ok()) << written.error;
  EXPECT_EQ(read_file(folder.path() / "vqr_error.log"), "[" + std::string(GetParam().text) + "] [x] v4.0.12 m\n");
}

// A time before 1970 is written as the epoch itself, so -5 gives the same text as 0. The pair
// around 4107542400 steps from 28 February straight to 1 March, since 2100 is divisible by 100 but
// not by 400 and has no leap day. The last case needs a fifth digit for the year.
INSTANTIATE_TEST_SUITE_P(ErrorLog, EntryTime,
                         ::testing::Values(TimeCase{0, "1970-01-01 00:00:00 UTC"},
                                           TimeCase{-5, "1970-01-01 00:00:00 UTC"},
                                           TimeCase{leap_day, "2000-02-29 00:00:00 UTC"},
                                           TimeCase{leap_day - 1, "2000-02-28 23:59:59 UTC"},
                                           TimeCase{4107542399, "2100-02-28 23:59:59 UTC"},
                                           TimeCase{4107542400, "2100-03-01 00:00:00 UTC"},
                                           TimeCase{1798761599, "2026-12-31 23:59:59 UTC"},
                                           TimeCase{253402300800, "10000-01-01 00:00:00 UTC"}));

// The expected text covers the message part alone; the test adds the head before it and the
// closing line break after it.
struct MessageCase {
  const char* message;
  const char* logged;
};

class EntryText : public ::testing::TestWithParam<MessageCase> {};

TEST_P(EntryText, IndentsContinuationLines) {
  TemporaryFolder folder;
  ASSERT_TRUE(write_error_log({folder.path(), std::nullopt}, leap_day, "save", GetParam().message).ok());
  EXPECT_EQ(read_file(folder.path() / "vqr_error.log"),
            "[2000-02-29 00:00:00 UTC] [save] v4.0.12 " + std::string(GetParam().logged) + "\n");
}

// Both "\r\n" and "\n" become a line break plus four spaces, so a continuation line can't be taken
// for the start of an entry. A "\r" is dropped only directly before "\n": "\r\r\n" keeps its first
// one. A break at the very end still yields an indented, otherwise empty line, and an empty
// message leaves the space after the version.
INSTANTIATE_TEST_SUITE_P(ErrorLog, EntryText,
                         ::testing::Values(MessageCase{"a\r\nb\nc", "a\n    b\n    c"},
                                           MessageCase{"ends with a break\n", "ends with a break\n    "},
                                           MessageCase{"lone\rcarriage return", "lone\rcarriage return"},
                                           MessageCase{"\r\n\r\n", "\n    \n    "},
                                           MessageCase{"\r\r\n", "\r\n    "},
                                           MessageCase{"", ""}));

// The size is judged before the new entry is added. A log of exactly 2097152 bytes is kept and
// grows past the limit; one byte more and the old content goes, leaving the new entry alone.
TEST(ErrorLog, AppendsAndDeletesOnlyAFileLargerThanTwoMebibytes) {
  constexpr std::size_t limit = 2 * 1024 * 1024;
  TemporaryFolder folder;
  const auto log = folder.path() / "vqr_error.log";
  const std::string entry = "[2000-02-29 00:00:00 UTC] [x] v4.0.12 new\n";

  testing::write_file(log, std::string(limit, 'a'));
  ASSERT_TRUE(write_error_log({folder.path(), std::nullopt}, leap_day, "x", "new").ok());
  EXPECT_EQ(std::filesystem::file_size(log), limit + entry.size());

  testing::write_file(log, std::string(limit + 1, 'a'));
  ASSERT_TRUE(write_error_log({folder.path(), std::nullopt}, leap_day, "x", "new").ok());
  EXPECT_EQ(read_file(log), entry);
}

TEST(ErrorLog, FallsBackToTheLogsFolderWhenTheProgramFolderRefuses) {
  TemporaryFolder folder;
  const auto program = folder.path() / "program", home = folder.path() / "home";
  std::filesystem::create_directories(program / "vqr_error.log");  // a folder where the file should be
  const auto fallback = home / "Library/Logs/VarqelMultiplatform/vqr_error.log";

  // The program folder is lost in two ways, by refusing the file and by not being given, and both
  // must lead to the same fallback. The test doesn't create the home folder, so the first call has
  // to make the whole path; the second appends, which is why two entries are expected below.
  for (const auto& program_folder : {std::optional(program), std::optional<std::filesystem::path>()}) {
    const ErrorLogWrite written = write_error_log({program_folder, home}, leap_day, "fonts", "unreadable");
    ASSERT_TRUE(written.ok()) << written.error;
    EXPECT_EQ(written.path, fallback);
  }
  EXPECT_EQ(read_file(fallback), "[2000-02-29 00:00:00 UTC] [fonts] v4.0.12 unreadable\n"
                                 "[2000-02-29 00:00:00 UTC] [fonts] v4.0.12 unreadable\n");
  // The obstacle must survive: falling back may not remove what stands in the file's place.
  EXPECT_TRUE(std::filesystem::is_directory(program / "vqr_error.log"));
}

// Without a home folder the answer is the general text, even when the program folder was given and
// refused. The system's own reason appears only in the two cases that have a home folder to fall
// back to.
TEST(ErrorLog, SaysWhyNoEntryCouldBeWritten) {
  TemporaryFolder folder;
  std::filesystem::create_directories(folder.path() / "program/vqr_error.log");
  std::filesystem::create_directories(folder.path() / "home/Library/Logs/VarqelMultiplatform/vqr_error.log");
  testing::write_file(folder.path() / "plain-file", "x");

  EXPECT_EQ(write_error_log({std::nullopt, std::nullopt}, 0, "x", "m").error, "No folder available for the error log");
  EXPECT_EQ(write_error_log({folder.path() / "program", std::nullopt}, 0, "x", "m").error,
            "No folder available for the error log");
  EXPECT_EQ(write_error_log({folder.path() / "program", folder.path() / "home"}, 0, "x", "m").error,
            "Could not write vqr_error.log: Is a directory");
  // A plain file stands where the home folder should be, so no Logs folder can be made below it.
  EXPECT_EQ(write_error_log({std::nullopt, folder.path() / "plain-file"}, 0, "x", "m").error,
            "Could not write vqr_error.log: Not a directory");
}

TEST(ErrorLog, EntriesFromManyThreadsStayWhole) {
  TemporaryFolder folder;
  constexpr int threads = 8, entries = 40;  // about 1.9 MB: below the size that starts the log afresh
  // Two long lines make an entry of 6045 bytes with its head, indent and breaks; 320 of them come
  // to 1934400 bytes, under the 2097152 limit. A larger message or count could restart the log and
  // spoil the final count.
  const std::string message = std::string(3000, 'm') + "\n" + std::string(3000, 'n');
  std::vector<std::thread> writers;
  for (int t = 0; t < threads; ++t) {
    // The thread number is captured by value because the loop changes it while the thread runs.
    // The rest is captured by reference and must outlive the joins below.
    writers.emplace_back([&, t] {
      for (int i = 0; i < entries; ++i) write_error_log({folder.path(), std::nullopt}, 0, "t" + std::to_string(t), message);
    });
  }
  for (auto& writer : writers) writer.join();

  std::istringstream log(read_file(folder.path() / "vqr_error.log"));
  std::string head, continuation;
  int count = 0;
  // Lines are read in pairs, one entry per pair. If two writers' bytes were mixed, a head or
  // continuation would no longer match, and the pairs after it could shift too.
  while (std::getline(log, head) && std::getline(log, continuation)) {
    ++count;
    EXPECT_TRUE(head.starts_with("[1970-01-01 00:00:00 UTC] [t") && head.ends_with("] v4.0.12 " + std::string(3000, 'm')));
    EXPECT_EQ(continuation, "    " + std::string(3000, 'n'));
  }
  // Entries that were lost whole leave the remaining pairs intact, so only the count reveals them.
  EXPECT_EQ(count, threads * entries);
}

}  // namespace
}  // namespace varqel::program
