// The log_error command as the page calls it, run through the dispatcher by a probe program
// from a folder of its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include "temporary_folder.h"

namespace varqel::app {
namespace {

using testing::read_file;
using testing::run_probe;
using testing::TemporaryFolder;

// The source is cut from 70 to 60 characters and the message from 10000 to 8000. The letter takes
// two bytes in UTF-8, so the 16000 bytes kept show that the limit counts characters and never
// splits one.
TEST(LogErrorCommand, AnswersThePathBesideTheProgramAndCutsLongText) {
  TemporaryFolder folder;
  const std::string source(70, 's');
  std::string message;
  for (int i = 0; i < 10000; ++i) message += "ب";

  const auto run = run_probe(VARQEL_APP_PROBE, folder.path(), folder.path() / "home", {"log-error", source, message});
  const auto log = folder.path() / "vqr_error.log";
  EXPECT_EQ(run.standard_output, "json \"" + log.string() + "\"");
  std::string kept_message;
  for (int i = 0; i < 8000; ++i) kept_message += "ب";
  const std::string text = read_file(log);
  EXPECT_NE(text.find("] [" + std::string(60, 's') + "] v4.0.12 " + kept_message + "\n"), std::string::npos) << text.size();
  // Nothing may follow the kept text, which rules out a longer remainder.
  EXPECT_TRUE(text.ends_with(kept_message + "\n"));
}

TEST(LogErrorCommand, AnswersTheFallbackPathWhenTheProgramFolderRefuses) {
  TemporaryFolder folder;
  // A directory under the log's own name cannot be opened as a file, which forces the fallback
  // below home.
  std::filesystem::create_directory(folder.path() / "vqr_error.log");
  const auto run = run_probe(VARQEL_APP_PROBE, folder.path(), folder.path() / "home", {"log-error", "save", "a\r\nb\nc"});
  const auto log = folder.path() / "home/Library/Logs/VarqelMultiplatform/vqr_error.log";
  EXPECT_EQ(run.standard_output, "json \"" + log.string() + "\"");
  // Both CR LF and a bare LF become a newline and four spaces, so continuation lines stand apart
  // from new entries.
  EXPECT_TRUE(std::regex_match(read_file(log), std::regex(R"(\[[^\]]+ UTC\] \[save\] v4\.0\.12 a\n    b\n    c\n)")));
}

}  // namespace
}  // namespace varqel::app
