/*
 * Tests how the settings are parsed, saved and loaded, and how tokens are made. The parse table
 * feeds text straight to the parser, while the file tests save into a scratch config folder and
 * read the result back through the loader and the file system. CreationWatch runs beside one save
 * to catch the permissions a file has when it appears, which a look at the finished file could not
 * show. Saving answers with an optional error sentence; loading has no error and gives the
 * defaults instead.
 */
#include "mcp/settings.h"

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "documents/scratch_folder.h"

namespace varqel::mcp {
namespace {

const std::string token64(64, 'a');

struct ParseCase {
  std::string text;
  McpSettings expected;
};

class ParseSettings : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseSettings, ReadsTheFileOrFallsBackToTheDefaults) {
  EXPECT_EQ(parse_mcp_settings(GetParam().text), GetParam().expected) << GetParam().text;
}

// As the rows below show, the defaults are switched off, port 47821 and an empty token.
const McpSettings defaults;

// Many faulty rows carry "enabled": true, so that expecting the defaults proves the valid part was
// dropped too. 5000.0 is refused although it equals 5000, because it is not written as an integer,
// and a repeated key is refused even when both values agree. The last row holds a byte that is not
// valid UTF-8.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseSettings,
    ::testing::Values(
        ParseCase{R"({"enabled": true, "port": 5000, "token": "abc"})", {true, 5000, "abc"}},
        ParseCase{R"({"port": 5000})", {false, 5000, ""}},
        ParseCase{R"({"enabled": true, "other": [1, {"x": 2}]})", {true, 47821, ""}},
        ParseCase{" \n{\"enabled\": true}\n\t ", {true, 47821, ""}},
        // Ports below 1024 fall back to the default port alone.
        ParseCase{R"({"enabled": true, "port": 80})", {true, 47821, ""}},
        ParseCase{R"({"enabled": true, "port": 1024})", {true, 1024, ""}},
        ParseCase{R"({"port": 65535})", {false, 65535, ""}},
        // Anything else wrong: the whole file counts as absent.
        ParseCase{R"({"enabled": true, "port": 70000})", defaults},
        ParseCase{R"({"enabled": true, "port": -1})", defaults},
        ParseCase{R"({"enabled": true, "port": 5000.0})", defaults},
        ParseCase{R"({"enabled": true, "enabled": true})", defaults},
        ParseCase{R"({"enabled": true, "token": "a", "token": "a"})", defaults},
        ParseCase{R"({"enabled": "true"})", defaults},
        ParseCase{R"({"enabled": true, "token": 5})", defaults},
        ParseCase{R"({"enabled": true} x)", defaults},
        ParseCase{R"({"enabled": true}{})", defaults},
        ParseCase{R"([{"enabled": true}])", defaults},
        ParseCase{"", defaults},
        ParseCase{"{\"enabled\": true, \"token\": \"\xff\"}", defaults}));

// Watches a folder on a thread of its own and notes the mode of every file the moment it
// appears there.
class CreationWatch {
 public:
  // The watch is set before the constructor returns, so the kernel queues events from then on even
  // if the thread has not run yet. The thread starts in the body, when all members it uses exist.
  explicit CreationWatch(const std::filesystem::path& folder) : folder_(folder) {
    fd_ = ::inotify_init1(IN_CLOEXEC);
    ::inotify_add_watch(fd_, folder.c_str(), IN_CREATE | IN_MOVED_TO);
    thread_ = std::thread([this] {
      // The buffer is read as inotify_event records, so it needs their alignment.
      alignas(inotify_event) char events[4096];
      for (;;) {
        const ssize_t got = ::read(fd_, events, sizeof events);
        if (got <= 0) return;
        // One read can return several events. Each is a fixed header followed by len bytes of
        // padded name, so the step to the next is the sum of both.
        for (char* at = events; at < events + got;) {
          const auto* event = reinterpret_cast<inotify_event*>(at);
          if (event->len > 0 && std::string(event->name) == "stop") return;
          struct stat info {};
          // A file that is already renamed or removed fails stat and is skipped; a rename within
          // the folder brings an event of its own under the new name. The mask 07777 drops the
          // file type and keeps the permission bits.
          if (event->len > 0 && ::stat((folder_ / event->name).c_str(), &info) == 0) modes.push_back(info.st_mode & 07777);
          at += sizeof(inotify_event) + event->len;
        }
      }
    });
  }
  // Returns the modes seen.
  std::vector<mode_t> finish() {
    // Creating this file is the signal that ends the thread, which otherwise blocks in read.
    // finish() has to be called once for each watch, because destroying a std::thread that was not
    // joined ends the program.
    test::write_file((folder_ / "stop").string(), "");
    // After the join the list can be read without a lock, as the thread no longer writes to it.
    thread_.join();
    ::close(fd_);
    // Removed so that the test's count of the folder's entries sees only what the save left.
    std::filesystem::remove(folder_ / "stop");
    return modes;
  }

 private:
  std::filesystem::path folder_;
  int fd_;
  std::thread thread_;
  std::vector<mode_t> modes;
};

TEST(SettingsFile, IsWrittenOwnerOnlyFromItsCreationWithExactlyTheseLinesWhateverTheUmask) {
  test::ScratchFolder scratch;
  const std::filesystem::path config = scratch.file("config");
  std::filesystem::create_directories(config / "varqel");
  CreationWatch watch(config / "varqel");
  // With a mask of 0 nothing is taken from the mode a file is created with, so a file opened with
  // 0666 would show up as 0666. The mask belongs to the whole process and is put back before any
  // assertion can leave the test.
  const mode_t old_mask = ::umask(0);
  const auto error = save_mcp_settings(config, {true, 47821, token64});
  ::umask(old_mask);
  // Comes before the ASSERT, which returns from the test on failure and would leave the thread
  // unjoined.
  const std::vector<mode_t> seen = watch.finish();
  ASSERT_FALSE(error) << *error;

  const auto path = *mcp_settings_path(config);
  EXPECT_EQ(test::read_file(path.string()),
            "{\n  \"enabled\": true,\n  \"port\": 47821,\n  \"token\": \"" + token64 + "\"\n}");
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0600u);
  // Without this, a watch that saw nothing would let the loop below pass.
  ASSERT_FALSE(seen.empty());
  for (mode_t mode : seen) EXPECT_EQ(mode, 0600u) << "a file appeared readable by others";
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(config / "varqel"), {}), 1) << "only the file is left";
  EXPECT_EQ(load_mcp_settings(config), (McpSettings{true, 47821, token64}));
}

TEST(SettingsFile, SavingAgainReplacesTheFileAndKeepsItPrivate) {
  test::ScratchFolder scratch;
  const std::filesystem::path config = scratch.file("config");
  ASSERT_FALSE(save_mcp_settings(config, {true, 5000, "first"}));
  ASSERT_FALSE(save_mcp_settings(config, {false, 6000, "second"}));
  EXPECT_EQ(load_mcp_settings(config), (McpSettings{false, 6000, "second"}));
  struct stat info {};
  ASSERT_EQ(::stat(mcp_settings_path(config)->c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0600u);
}

TEST(SettingsFile, FailuresAreSentencesAndLoadingFallsBackToTheDefaults) {
  test::ScratchFolder scratch;
  EXPECT_EQ(save_mcp_settings(std::nullopt, {}), "Could not determine a config directory");
  EXPECT_EQ(load_mcp_settings(std::nullopt), McpSettings{});

  // A file where the settings folder should be.
  test::write_file(scratch.file("plain"), "x");
  const auto folder_error = save_mcp_settings(std::filesystem::path(scratch.file("plain")), {});
  ASSERT_TRUE(folder_error);
  EXPECT_TRUE(folder_error->starts_with("Could not create config dir: ")) << *folder_error;

  // A folder where the settings file should be.
  const std::filesystem::path config = scratch.file("config");
  // The settings path itself becomes a folder, and the one inside keeps it from being removed as
  // an empty folder.
  std::filesystem::create_directories(*mcp_settings_path(config) / "inside");
  const auto file_error = save_mcp_settings(config, {true, 5000, token64});
  ASSERT_TRUE(file_error);
  EXPECT_TRUE(file_error->starts_with("Could not save MCP settings: ")) << *file_error;
  // The one entry is the folder standing in the settings file's place.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(config / "varqel"), {}), 1) << "no temporary left";
  EXPECT_EQ(load_mcp_settings(config), McpSettings{});
}

TEST(Token, Is64LowerCaseHexDigitsAndNewEachTime) {
  const NewToken first = new_mcp_token();
  const NewToken second = new_mcp_token();
  ASSERT_FALSE(first.error);
  // regex_match has to match the whole string, so a longer token fails as well.
  EXPECT_TRUE(std::regex_match(first.token, std::regex("[0-9a-f]{64}"))) << first.token;
  EXPECT_NE(first.token, second.token);
}

}  // namespace
}  // namespace varqel::mcp
