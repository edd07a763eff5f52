#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "account/account_commands.h"
#include "account/ai_settings.h"

namespace {

namespace fs = std::filesystem;
using namespace varqel::account;

// A key store in memory that can be told to refuse, as a keyring without a session would, or
// to hide its key while still taking orders, as a keyring might that cannot be read just now.
class MemoryKeyStore final : public KeyStore {
 public:
  std::optional<std::string> read(KeyStoreError& error) override {
    if (refuse) error = {"no keyring", true};
    if (hide) error = {"locked", false};
    return refuse || hide ? std::nullopt : std::optional(key);
  }
  bool write(const std::string& value, std::string& error) override {
    if (refuse) error = "no keyring";
    else key = value;
    return !refuse;
  }
  std::string key;
  bool refuse = false;
  bool hide = false;
};

class AiSettingsFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    config = fs::temp_directory_path() / ("ai-settings-" + std::to_string(getpid()) + "-" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(config);
    path = config / "varqel" / "ai_settings.json";
  }
  void TearDown() override { fs::remove_all(config); }

  static void write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }
  static std::string read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  std::string view() { return get_ai_settings(keys, path).body; }

  fs::path config, path;
  MemoryKeyStore keys;
};

TEST_F(AiSettingsFiles, SavesProviderAndModelInTheFileAndTheKeyInTheStore) {
  EXPECT_EQ(set_ai_settings({"p", "sk-1", "m"}, keys, path).body, "null");
  EXPECT_EQ(read(path), "{\n  \"provider\": \"p\",\n  \"model\": \"m\"\n}");
  EXPECT_EQ(keys.key, "sk-1");
  EXPECT_EQ(view(), R"({"provider":"p","model":"m","has_key":true})");

  // A blank key keeps the stored one; clearing removes it and keeps the rest.
  EXPECT_EQ(set_ai_settings({"q", " \t ", "n"}, keys, path).body, "null");
  EXPECT_EQ(keys.key, "sk-1");
  EXPECT_EQ(view(), R"({"provider":"q","model":"n","has_key":true})");
  EXPECT_EQ(clear_ai_key(keys, path).body, "null");
  EXPECT_EQ(keys.key, "");
  EXPECT_EQ(view(), R"({"provider":"q","model":"n","has_key":false})");
}

TEST_F(AiSettingsFiles, ReadsAnyFaultyFileAsTheDefaults) {
  const std::pair<const char*, const char*> cases[] = {
      {R"({"provider":"p","extra":[1],"api_key":"k"})", R"({"provider":"p","model":"","has_key":true})"},
      {"not json", R"({"provider":"","model":"","has_key":false})"},
      {R"({"provider":"p","provider":"q"})", R"({"provider":"","model":"","has_key":false})"},
      {R"({"provider":5})", R"({"provider":"","model":"","has_key":false})"},
      {R"({"provider":"p"} x)", R"({"provider":"","model":"","has_key":false})"},
      {R"(["provider"])", R"({"provider":"","model":"","has_key":false})"},
  };
  for (const auto& [text, expected] : cases) {
    keys.key.clear();
    write(path, text);
    EXPECT_EQ(view(), expected) << text;
  }
  // The next save replaces a file that was not JSON.
  write(path, "not json");
  EXPECT_EQ(set_ai_settings({"p", "", "m"}, keys, path).body, "null");
  EXPECT_EQ(view(), R"({"provider":"p","model":"m","has_key":false})");
}

TEST_F(AiSettingsFiles, AKeyLeftInTheFileMovesIntoTheStoreAndOutOfTheFile) {
  write(path, R"({"provider":"p","api_key":"sk-old","model":"m"})");
  keys.refuse = true;
  EXPECT_EQ(view(), R"({"provider":"p","model":"m","has_key":true})");
  EXPECT_NE(read(path).find("sk-old"), std::string::npos) << "a refused move must change no file";

  keys.refuse = false;
  EXPECT_EQ(view(), R"({"provider":"p","model":"m","has_key":true})");
  EXPECT_EQ(keys.key, "sk-old");
  EXPECT_EQ(read(path).find("sk-old"), std::string::npos);
  EXPECT_EQ(view(), R"({"provider":"p","model":"m","has_key":true})");
}

TEST_F(AiSettingsFiles, TheLegacyFileIsCopiedOnceWithoutItsKey) {
  const fs::path legacy = config / "zelvor" / "ai_settings.json";
  const std::string old_text = R"({"provider":"old","api_key":"sk-legacy","model":"mm"})";
  write(legacy, old_text);
  EXPECT_EQ(view(), R"({"provider":"old","model":"mm","has_key":true})");
  EXPECT_EQ(read(path), "{\n  \"provider\": \"old\",\n  \"model\": \"mm\"\n}");
  EXPECT_EQ(keys.key, "sk-legacy");
  EXPECT_EQ(read(legacy), old_text) << "the old program's own file is left as it was";

  // Once the new file exists the legacy one is not read again.
  write(legacy, R"({"provider":"changed"})");
  EXPECT_EQ(view(), R"({"provider":"old","model":"mm","has_key":true})");
}

TEST_F(AiSettingsFiles, SavingFailsWithItsSentenceAndWritesNothingWhenTheStoreRefuses) {
  keys.refuse = true;
  EXPECT_EQ(set_ai_settings({"p", "sk-1", "m"}, keys, path).body,
            "Could not write settings: the API key could not be stored in the keyring: no keyring");
  EXPECT_FALSE(fs::exists(path));

  keys.refuse = false;
  EXPECT_EQ(set_ai_settings({"p", "k", "m"}, keys, std::nullopt).body, "Could not determine a config directory");
  write(config / "file", "x");
  const auto answer = set_ai_settings({"p", "k", "m"}, keys, config / "file" / "varqel" / "ai_settings.json");
  EXPECT_EQ(answer.body.rfind("Could not create config dir: ", 0), 0u) << answer.body;
  // A folder where the file should be.
  fs::create_directories(path);
  EXPECT_EQ(set_ai_settings({"p", "k", "m"}, keys, path).body.rfind("Could not write settings: ", 0), 0u);
}

// The key lives in the store: a settings file that is gone or spoilt neither hides it nor
// lets a blank key erase it.
TEST_F(AiSettingsFiles, TheKeyIsTakenFromTheStoreWhateverTheFileHolds) {
  const std::optional<std::string> files[] = {std::nullopt, "this is not json", "", R"({"provider":7})"};
  for (const auto& file : files) {
    EXPECT_EQ(set_ai_settings({"openai", "sk-1", "gpt-x"}, keys, path).body, "null");
    fs::remove(path);
    if (file) write(path, *file);
    EXPECT_EQ(view(), R"({"provider":"","model":"","has_key":true})") << file.value_or("no file");
    EXPECT_EQ(set_ai_settings({"p3", "", "m3"}, keys, path).body, "null");
    EXPECT_EQ(keys.key, "sk-1") << file.value_or("no file");
    EXPECT_EQ(view(), R"({"provider":"p3","model":"m3","has_key":true})");
  }
  EXPECT_EQ(clear_ai_key(keys, path).body, "null");
  EXPECT_EQ(keys.key, "");
}

// Without a key store, provider and model are saved all the same; only a key to store fails,
// and then nothing changes.
TEST_F(AiSettingsFiles, WithoutAKeyStoreWhatNeedsNoKeyIsSaved) {
  keys.refuse = true;
  EXPECT_EQ(set_ai_settings({"p", " ", "m"}, keys, path).body, "null");
  EXPECT_EQ(read(path), "{\n  \"provider\": \"p\",\n  \"model\": \"m\"\n}");
  EXPECT_EQ(clear_ai_key(keys, path).body, "null");
  EXPECT_EQ(view(), R"({"provider":"p","model":"m","has_key":false})");

  EXPECT_EQ(set_ai_settings({"q", "sk-2", "n"}, keys, path).body,
            "Could not write settings: the API key could not be stored in the keyring: no keyring");
  EXPECT_EQ(view(), R"({"provider":"p","model":"m","has_key":false})");

  // A key an earlier version left in the file cannot move into the store: the file keeps it.
  const std::string old_file = R"({"provider":"p","api_key":"sk-old","model":"m"})";
  write(path, old_file);
  EXPECT_EQ(set_ai_settings({"q", "", "n"}, keys, path).body,
            "Could not write settings: the API key could not be stored in the keyring: no keyring");
  EXPECT_EQ(read(path), old_file);
  // Clearing the key takes it out of the file, which needs no store.
  EXPECT_EQ(clear_ai_key(keys, path).body, "null");
  EXPECT_EQ(read(path), "{\n  \"provider\": \"p\",\n  \"model\": \"m\"\n}");
  EXPECT_EQ(view(), R"({"provider":"p","model":"m","has_key":false})");
}

// A key the store holds but cannot give is still there: clearing removes it, a blank key keeps it.
TEST_F(AiSettingsFiles, AKeyTheStoreCannotGiveIsStillClearedOrKept) {
  ASSERT_EQ(set_ai_settings({"p", "sk-1", "m"}, keys, path).body, "null");
  keys.hide = true;
  EXPECT_EQ(set_ai_settings({"q", " ", "n"}, keys, path).body, "null");
  EXPECT_EQ(keys.key, "sk-1");
  EXPECT_EQ(read(path), "{\n  \"provider\": \"q\",\n  \"model\": \"n\"\n}");
  EXPECT_EQ(clear_ai_key(keys, path).body, "null");
  EXPECT_EQ(keys.key, "");
}

TEST(OfflineCommands, AnswerWithoutGoingAnywhere) {
  EXPECT_EQ(desktop_ai(nlohmann::json::parse(R"({"prompt":"x"})")).body,
            R"({"status":403,"body":{"error":"AI features are disabled in this offline build."}})");
  for (const char* action : {"status", "cancel", "logout"}) {
    const auto answer = desktop_account(action);
    EXPECT_EQ(answer.kind, varqel::framework::InvokeAnswer::Kind::Json);
    EXPECT_EQ(answer.body, R"({"status":"signed_out","offline":true})");
  }
  for (const char* action : {"Status", "login", ""}) {
    const auto answer = desktop_account(action);
    EXPECT_EQ(answer.kind, varqel::framework::InvokeAnswer::Kind::Error);
    EXPECT_EQ(answer.body, "Accounts are not used in this offline build.");
  }
}

}  // namespace
