/*
 * Sends word lists from a temporary folder to a local HTTPS server and checks what arrived or
 * which sentence came back. The tests share the server, but each starts with an empty folder and
 * no settings. A test first writes its lists and settings, then calls upload(), which gives
 * send_user_words the functions it needs to look up a setting, make an agent and find the lists.
 * POST requests are counted from a remembered log size, since the log also holds those of earlier
 * tests.
 */
#include "userwords/word_upload.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>

#include <gtest/gtest.h>

#include "https_fixture.h"

namespace {

namespace fs = std::filesystem;
using namespace varqel::userwords;

class WordUpload : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { server = new HttpsFixture(); }
  static void TearDownTestSuite() {
    delete server;
    server = nullptr;
  }
  void SetUp() override {
    folder = fs::temp_directory_path() / ("word-upload-" + std::to_string(getpid()));
    // A run that was cut short may have left a folder under the same process id, and its lists
    // would be sent as well.
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }

  void write_list(const std::string& name, const std::string& text) const {
    std::ofstream(folder / name, std::ios::binary) << text;
  }

  varqel::framework::InvokeAnswer upload() const {
    // The functions below capture copies, so they hold no pointer back to the fixture.
    const std::string ca = server->ca;
    const fs::path lists = folder;
    const std::map<std::string, std::string> values = settings;
    return send_user_words(
        {[values](std::string_view key) -> std::optional<std::string> {
           const auto found = values.find(std::string(key));
           // A missing setting is reported as no value, which differs from one that is set to an
           // empty text.
           return found == values.end() ? std::nullopt : std::optional(found->second);
         },
         [ca](unsigned seconds) { return varqel::update::HttpAgent(seconds, ca); },
         [lists]() -> std::variant<fs::path, std::string> { return lists; }});
  }

  std::vector<nlohmann::json> posts_since(std::size_t before) const {
    std::vector<nlohmann::json> posts;
    const auto seen = server->requests();
    for (std::size_t i = before; i < seen.size(); ++i) {
      if (seen[i]["method"] == "POST") posts.push_back(seen[i]);
    }
    return posts;
  }

  static inline HttpsFixture* server = nullptr;
  fs::path folder;
  std::map<std::string, std::string> settings;
};

TEST_F(WordUpload, SendsOnlyTheUrduListsThatHoldWordsByteForByte) {
  write_list("fale.txt", "likhna\npaRhna\n");
  write_list("english.txt", "hello\n");
  // Written with http on purpose: the answer must show the address upgraded to https.
  settings["WordsUploadUrl"] = "http://127.0.0.1:" + std::to_string(server->port) + "/record";
  const auto before = server->requests().size();
  const auto answer = upload();
  ASSERT_EQ(answer.kind, varqel::framework::InvokeAnswer::Kind::Json) << answer.body;
  EXPECT_EQ(answer.body, R"({"sent":["fale.txt"],"url":"https://127.0.0.1:)" + std::to_string(server->port) + R"(/record"})");
  const auto posts = posts_since(before);
  ASSERT_EQ(posts.size(), 1u);
  // The upload runs inside the test process, so its boundary carries this process's id.
  const std::string boundary = "----VarqelWords" + std::to_string(getpid());
  EXPECT_EQ(posts[0]["headers"]["Content-Type"], "multipart/form-data; boundary=" + boundary);
  EXPECT_EQ(posts[0]["headers"]["User-Agent"], "VarqelMultiplatform/4.0.12");
  // The list was saved with LF but is sent with CR LF. The extra CR LF after the last word belongs
  // to the closing boundary, not to the list.
  EXPECT_EQ(posts[0]["body"], "--" + boundary + "\r\nContent-Disposition: form-data; name=\"file\"; filename=\"fale.txt\"\r\n"
                              "Content-Type: text/plain; charset=utf-8\r\n\r\nlikhna\r\npaRhna\r\n\r\n--" + boundary + "--\r\n");
}

TEST_F(WordUpload, StopsAtTheFirstListThatFails) {
  write_list("isam.txt", "a\n");
  write_list("fale.txt", "b\n");
  write_list("namaloom.txt", "c\n");
  settings["WordsUploadUrl"] = server->url("/fail-after-one");
  const auto before = server->requests().size();
  EXPECT_EQ(upload().body, "Could not send fale.txt: " + server->url("/fail-after-one") + ": status code 500");
  // The first POST, isam.txt, is accepted and the second is answered with 500, so a third would
  // mean that sending went on.
  EXPECT_EQ(posts_since(before).size(), 2u) << "namaloom.txt was tried after fale.txt failed";
}

TEST_F(WordUpload, FindsTheAddressOnTheAddressPage) {
  // The first usable address wins. Closing punctuation is dropped, so "x;,." gives "x", a quote
  // ends the address, and http is upgraded, while an address already in https keeps its letter
  // case.
  const std::pair<const char*, const char*> pages[] = {
      {R"(<a href="https://upload.example/words">send</a>)", "https://upload.example/words"},
      {"Send them to http://upload.example/w. Thanks", "https://upload.example/w"},
      {"first https://a.example/x;,. then https://b.example", "https://a.example/x"},
      {"'HTTPS://A.example/Up'", "HTTPS://A.example/Up"},
      {"no address here: ftp://x", nullptr},
  };
  for (const auto& [page, expected] : pages) {
    const auto found = find_upload_address(page);
    if (expected == nullptr) EXPECT_FALSE(found) << page;
    else EXPECT_EQ(found, expected) << page;
  }
}

// The steps build on each other: lists and settings from earlier steps stay in force, so each step
// gets further before it fails.
TEST_F(WordUpload, Failures) {
  EXPECT_EQ(upload().body, "You haven't added any words yet.");
  write_list("english.txt", "only english\n");
  EXPECT_EQ(upload().body, "You haven't added any words yet.");
  write_list("isam.txt", "kitab\n");
  // An upload address that is not http or https is passed over, and the address page is tried
  // next. Here that setting is unusable as well.
  settings["WordsUploadUrl"] = "ftp://x/up";
  settings["WordsAddressUrl"] = "ftp://x/page";
  EXPECT_EQ(upload().body, "No https:// upload address is set. Put WordsUploadUrl=https://… in VarqelMultiplatform.ini.");
  settings["WordsAddressUrl"] = server->url("/status/404");
  EXPECT_EQ(upload().body, "Could not reach " + server->url("/status/404") + ": " + server->url("/status/404") +
                               ": status code 404");
  // This page is fetched without error but holds no address, which gives a different sentence from
  // a page that cannot be reached.
  settings["WordsAddressUrl"] = server->url("/big");
  EXPECT_EQ(upload().body, server->url("/big") + " did not contain an https:// upload address.");
}

}  // namespace
