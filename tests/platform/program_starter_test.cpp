/*
 * Starts real programs and checks their effects: the arguments arrive unchanged, finished children
 * are collected and a failed start is explained. Success is an empty optional, which does not mean
 * the program has finished, so the tests poll with wait_for.
 */
#include "platform/program_starter.h"

#include <dirent.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using varqel::platform::start_program;

// The children of this process that are still listed (running or defunct).
int children_of_this_process() {
  int count = 0;
  for (const auto& entry : fs::directory_iterator("/proc")) {
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    // Skips entries of /proc that are not processes, and processes that have ended since the
    // listing.
    if (!std::getline(stat, line)) continue;
    // The command name stands in parentheses and may contain spaces or a ")", so the fields are
    // read after the last one. From "12 (a) b) S 7" this leaves "S 7": state S, parent 7.
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string state;
    pid_t parent = 0;
    fields >> state >> parent;
    if (parent == getpid()) ++count;
  }
  return count;
}

// Tries 200 times, 25 ms apart, so it gives up after about 5 seconds.
bool wait_for(auto condition) {
  for (int i = 0; i < 200; ++i) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  return false;
}

TEST(StartProgram, PassesEachArgumentAsItIsWithNoShell) {
  const fs::path folder = fs::temp_directory_path() / ("starter-test-" + std::to_string(getpid()));
  fs::create_directories(folder);
  // A shell would have split this at the space, run the second command and expanded $HOME.
  const std::string name = "a b; touch pwned $HOME \"q\"";
  ASSERT_FALSE(start_program("touch", {(folder / name).string()}).has_value());
  EXPECT_TRUE(wait_for([&] { return fs::exists(folder / name) && children_of_this_process() == 0; }));
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
  fs::remove_all(folder);
}

TEST(StartProgram, LeavesNoDefunctChildren) {
  for (int i = 0; i < 20; ++i) ASSERT_FALSE(start_program("true", {}).has_value());
  EXPECT_TRUE(wait_for([] { return children_of_this_process() == 0; }));
}

TEST(StartProgram, AnswersWhyAMissingProgramDidNotStart) {
  const auto error = start_program("varqel-no-such-program", {"x"});
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(*error, "No such file or directory");
}

}  // namespace
