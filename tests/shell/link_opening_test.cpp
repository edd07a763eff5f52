#include "shell/link_opening.h"

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using varqel::framework::InvokeAnswer;
using varqel::shell::open_url;

// A folder put first on PATH whose xdg-open appends each argument it gets on a line of its own
// to a record, and a line "--" after each call's arguments.
class OpenUrl : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("open-url-test-" + std::to_string(getpid()));
    fs::create_directories(folder_);
    old_path_ = std::getenv("PATH");
    setenv("PATH", (folder_.string() + ":" + old_path_).c_str(), 1);
  }
  void TearDown() override {
    setenv("PATH", old_path_.c_str(), 1);
    fs::remove_all(folder_);
  }

  void install_recording_opener() {
    const fs::path opener = folder_ / "xdg-open";
    std::ofstream(opener) << "#!/bin/sh\nprintf '%s\\n' \"$@\" -- >> \"" << record().string() << "\"\n";
    fs::permissions(opener, fs::perms::owner_all);
  }

  fs::path record() const { return folder_ / "arguments"; }

  // What the opener recorded once a call has ended, without the calls' end lines.
  std::string recorded_arguments() {
    std::string text;
    for (int i = 0; i < 400 && !text.ends_with("--\n"); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
      std::ifstream in(record());
      std::stringstream read;
      read << in.rdbuf();
      text = read.str();
    }
    for (std::size_t end; (end = text.find("--\n")) != std::string::npos;) text.erase(end, 3);
    return text;
  }

  fs::path folder_;
  std::string old_path_;
};

TEST_F(OpenUrl, HandsTheLinkUnchangedToTheOpenerAsItsOneArgument) {
  install_recording_opener();
  const std::string link = "HTTPS://example.org/a b?q=1&r='x';$(touch pwned)";
  const InvokeAnswer answer = open_url(link);
  EXPECT_EQ(answer.kind, InvokeAnswer::Kind::Json);
  EXPECT_EQ(answer.body, "null");
  EXPECT_EQ(recorded_arguments(), link + "\n");
  EXPECT_FALSE(fs::exists("pwned"));
}

TEST_F(OpenUrl, RefusesEveryOtherLinkAndStartsNothing) {
  install_recording_opener();
  for (const std::string link :
       {"file:///etc/passwd", "javascript:alert(1)", " https://example.org", "https://example.org/\nx",
        "https://example.org/\"x", "https://example.org/\u0085", "https://example.org/\x7f", "http:/x", "mailto",
        "ftp://example.org", ""}) {
    const InvokeAnswer answer = open_url(link);
    EXPECT_EQ(answer.kind, InvokeAnswer::Kind::Error) << link;
    EXPECT_EQ(answer.body, "Only web and e-mail links can be opened.") << link;
  }
  // Openers start in call order: once a link opened after them is recorded, a refused link that
  // had started an opener would be in the record before it.
  const std::string after = "https://example.org/after";
  EXPECT_EQ(open_url(after).kind, InvokeAnswer::Kind::Json);
  EXPECT_EQ(recorded_arguments(), after + "\n");
}

TEST_F(OpenUrl, AcceptsWebAndMailLinksInAnyCase) {
  for (const char* link : {"http://example.org", "https://example.org/اردو", "MailTo:someone@example.org",
                           "HTTP://EXAMPLE.ORG"}) {
    EXPECT_TRUE(varqel::shell::is_openable_link(link)) << link;
  }
}

TEST_F(OpenUrl, SaysWhyWhenThereIsNoOpener) {
  setenv("PATH", folder_.c_str(), 1);
  const InvokeAnswer answer = open_url("https://example.org");
  EXPECT_EQ(answer.kind, InvokeAnswer::Kind::Error);
  EXPECT_EQ(answer.body, "Could not open the browser: No such file or directory");
}

}  // namespace
