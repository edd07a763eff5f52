// The AI key in a real keyring: run by CTest inside a private D-Bus session with an unlocked
// gnome-keyring and no display, and without a keyring: with no session bus, and on a bus where
// nothing provides one.
#include <stdlib.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "account/account_commands.h"

namespace {

namespace fs = std::filesystem;
using namespace varqel::account;

fs::path fresh_config_folder() {
  const fs::path folder = fs::temp_directory_path() / ("keyring-test-" + std::to_string(getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
  return folder;
}

std::string run(const char* command) {
  std::string out;
  FILE* pipe = popen(command, "r");
  std::array<char, 256> buffer{};
  while (fgets(buffer.data(), buffer.size(), pipe) != nullptr) out += buffer.data();
  pclose(pipe);
  return out;
}

std::string read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(Keyring, KeptInTheKeyringNeverInAFile) {
  const fs::path config = fresh_config_folder();
  ASSERT_EQ(set_ai_settings("p", "sk-1", "m").body, "null");
  EXPECT_EQ(run("secret-tool lookup purpose ai-api-key"), "sk-1");
  EXPECT_EQ(read(config / "varqel" / "ai_settings.json"), "{\n  \"provider\": \"p\",\n  \"model\": \"m\"\n}");
  EXPECT_EQ(get_ai_settings().body, R"({"provider":"p","model":"m","has_key":true})");

  EXPECT_EQ(clear_ai_key().body, "null");
  EXPECT_EQ(run("secret-tool lookup purpose ai-api-key"), "");
  EXPECT_EQ(get_ai_settings().body, R"({"provider":"p","model":"m","has_key":false})");

  // A key an earlier version left in the file moves into the keyring and out of every file.
  std::ofstream(config / "varqel" / "ai_settings.json") << R"({"provider":"p","api_key":"sk-old","model":"m"})";
  EXPECT_EQ(get_ai_settings().body, R"({"provider":"p","model":"m","has_key":true})");
  EXPECT_EQ(run("secret-tool lookup purpose ai-api-key"), "sk-old");
  EXPECT_EQ(run(("grep -rl sk-old " + config.string() + " || true").c_str()), "");
  fs::remove_all(config);
}

// A settings file that is gone or spoilt hides no key, and a blank key then erases none.
TEST(Keyring, ABlankKeyKeepsTheKeyWhateverTheSettingsFile) {
  const fs::path config = fresh_config_folder();
  const fs::path file = config / "varqel" / "ai_settings.json";
  for (const char* spoilt : {"", "this is not json"}) {
    ASSERT_EQ(set_ai_settings("openai", "sk-abc", "gpt-x").body, "null");
    fs::remove(file);
    if (*spoilt != '\0') std::ofstream(file) << spoilt;
    EXPECT_EQ(get_ai_settings().body, R"({"provider":"","model":"","has_key":true})") << spoilt;
    EXPECT_EQ(set_ai_settings("p3", "", "m3").body, "null");
    EXPECT_EQ(run("secret-tool lookup purpose ai-api-key"), "sk-abc") << spoilt;
    EXPECT_EQ(get_ai_settings().body, R"({"provider":"p3","model":"m3","has_key":true})");
  }
  EXPECT_EQ(clear_ai_key().body, "null");
  EXPECT_EQ(run("secret-tool lookup purpose ai-api-key"), "");
  fs::remove_all(config);
}

// The keyring's login collection locked behind an unlock prompt nobody can answer (no display
// for the prompter): the stored key cannot be read, yet it is there.
void lock_the_keyring() {
  run("gdbus call --session --dest org.freedesktop.secrets --object-path /org/freedesktop/secrets "
      "--method org.freedesktop.Secret.Service.Lock \"[objectpath '/org/freedesktop/secrets/aliases/default']\"");
  ASSERT_EQ(run("gdbus call --session --dest org.freedesktop.secrets --object-path /org/freedesktop/secrets/aliases/default "
                "--method org.freedesktop.DBus.Properties.Get org.freedesktop.Secret.Collection Locked"),
            "(<true>,)\n");
}

// The items holding the key, locked ones included, as the Secret Service lists them.
std::string stored_key_items() {
  return run("gdbus call --session --dest org.freedesktop.secrets --object-path /org/freedesktop/secrets "
             "--method org.freedesktop.Secret.Service.SearchItems \"{'purpose': 'ai-api-key'}\"");
}

// A key the keyring cannot give up just now is still a key: clearing it fails with the reason
// and changes nothing, and a blank key keeps it.
TEST(Keyring, ALockedKeyIsNeverClearedInWordsOnly) {
  const fs::path config = fresh_config_folder();
  const fs::path file = config / "varqel" / "ai_settings.json";
  ASSERT_EQ(set_ai_settings("p", "sk-1", "m").body, "null");
  ASSERT_NO_FATAL_FAILURE(lock_the_keyring());
  // No unlocked item, and the key's item among the locked ones.
  const std::string items = stored_key_items();
  ASSERT_EQ(items.rfind("(@ao [], [objectpath '/org/freedesktop/secrets/collection/", 0), 0u) << items;

  // A key of no meaning here, which a written file would lose.
  const std::string file_text = R"({"provider":"p","model":"m","theme":"dark"})";
  std::ofstream(file) << file_text;
  const std::string refused = "Could not write settings: the API key could not be removed from the keyring: ";
  const auto answer = clear_ai_key();
  EXPECT_EQ(answer.kind, varqel::framework::InvokeAnswer::Kind::Error);
  EXPECT_EQ(answer.body.rfind(refused, 0), 0u) << answer.body;
  EXPECT_GT(answer.body.size(), refused.size());
  EXPECT_EQ(stored_key_items(), items);
  EXPECT_EQ(read(file), file_text);

  EXPECT_EQ(set_ai_settings("p2", " ", "m2").body, "null");
  EXPECT_EQ(stored_key_items(), items);
  EXPECT_EQ(read(file), "{\n  \"provider\": \"p2\",\n  \"model\": \"m2\"\n}");
  fs::remove_all(config);
}

// Without a session bus, or on a bus where nothing provides the keyring, what needs no keyring
// is saved; a key to store is refused, and never lands in a file.
TEST(Keyring, RefusedWithoutASessionBus) {
  const fs::path config = fresh_config_folder();
  const std::string refused = "Could not write settings: the API key could not be stored in the keyring: ";
  const auto answer = set_ai_settings("p", "sk-1", "m");
  EXPECT_EQ(answer.body.rfind(refused, 0), 0u) << answer.body;
  EXPECT_GT(answer.body.size(), refused.size());
  EXPECT_EQ(run(("grep -rl sk-1 " + config.string() + " || true").c_str()), "");
  EXPECT_FALSE(fs::exists(config / "varqel" / "ai_settings.json"));

  EXPECT_EQ(set_ai_settings("p2", " ", "m2").body, "null");
  EXPECT_EQ(clear_ai_key().body, "null");
  EXPECT_EQ(read(config / "varqel" / "ai_settings.json"), "{\n  \"provider\": \"p2\",\n  \"model\": \"m2\"\n}");
  EXPECT_EQ(get_ai_settings().body, R"({"provider":"p2","model":"m2","has_key":false})");
  fs::remove_all(config);
}

}  // namespace
