/*
 * Checks the functions that name the program, configuration and support folders. The first is
 * compared with the real location of the tests; the other two are driven through XDG_CONFIG_HOME
 * and HOME, which a guard object changes and restores. An empty result means the variables give no
 * usable folder.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>

#include "program/home_folders.h"
#include "temporary_folder.h"

namespace varqel::program {
namespace {

// Sets or clears environment variables for one test and puts them back afterwards.
class Environment {
 public:
  // A variable that was unset before is unset again, not left as an empty string.
  ~Environment() {
    for (auto& [name, value] : saved_) {
      if (value) {
        ::setenv(name.c_str(), value->c_str(), 1);
      } else {
        ::unsetenv(name.c_str());
      }
    }
  }
  void set(const std::string& name, const char* value) {
    // Only the first change of a name saves the old value. Saving again on a second change would
    // record the test's own value and restore that.
    if (!saved_.contains(name)) {
      const char* old = std::getenv(name.c_str());
      // The text is copied at once, because setenv may invalidate the pointer that getenv
      // returned.
      saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    if (value) {
      ::setenv(name.c_str(), value, 1);
    } else {
      ::unsetenv(name.c_str());
    }
  }

 private:
  std::map<std::string, std::optional<std::string>> saved_;
};

// canonical resolves symbolic links, so the function must answer with the resolved path too.
TEST(Folders, ProgramFolderIsTheExecutablesFolder) {
  EXPECT_EQ(portable_program_folder(), std::filesystem::canonical(VARQEL_PROGRAM_TESTS_FOLDER));
}

struct ConfigCase {
  const char* xdg_config_home;  // null: unset
  const char* home;
  std::optional<std::string> config_folder;
  std::optional<std::string> support_folder;
};

class FolderChoice : public ::testing::TestWithParam<ConfigCase> {};

TEST_P(FolderChoice, FollowsTheEnvironment) {
  Environment environment;
  environment.set("XDG_CONFIG_HOME", GetParam().xdg_config_home);
  environment.set("HOME", GetParam().home);
  const auto as_text = [](const std::optional<std::filesystem::path>& path) {
    return path ? std::optional(path->string()) : std::nullopt;
  };
  EXPECT_EQ(as_text(user_config_folder()), GetParam().config_folder);
  EXPECT_EQ(as_text(app_support_folder()), GetParam().support_folder);
}

// XDG_CONFIG_HOME affects the configuration folder alone, and an empty value counts as unset. The
// support folder comes from HOME only, so without HOME it is missing even when XDG_CONFIG_HOME is
// set.
INSTANTIATE_TEST_SUITE_P(
    Folders, FolderChoice,
    ::testing::Values(
        ConfigCase{"/x/config", "/home/u", "/x/config", "/home/u/Library/Application Support/VarqelMultiplatform"},
        ConfigCase{"", "/home/u", "/home/u/Library/Application Support",
                   "/home/u/Library/Application Support/VarqelMultiplatform"},
        ConfigCase{nullptr, "/home/u", "/home/u/Library/Application Support",
                   "/home/u/Library/Application Support/VarqelMultiplatform"},
        ConfigCase{"/x/config", nullptr, "/x/config", std::nullopt},
        ConfigCase{nullptr, nullptr, std::nullopt, std::nullopt},
        // A HOME that is not text still names the application folder, but not the configuration folder.
        ConfigCase{"\xff", "/home/\xfe", std::nullopt, "/home/\xfe/Library/Application Support/VarqelMultiplatform"}));

// HOME points at an empty folder, so a Library folder made as a side effect of asking would show
// up in the last check.
TEST(Folders, CreateNothing) {
  testing::TemporaryFolder folder;
  Environment environment;
  environment.set("HOME", folder.path().c_str());
  environment.set("XDG_CONFIG_HOME", nullptr);
  EXPECT_TRUE(app_support_folder().has_value());
  EXPECT_TRUE(user_config_folder().has_value());
  EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

}  // namespace
}  // namespace varqel::program
