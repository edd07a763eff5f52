/*
 * Exercises the HTTP agent, the rewriting of addresses to https, the update feed request and the
 * reading of system facts. The Network tests share one HTTPS server, created before the first of
 * them and deleted after the last, and their agents are given that server's certificate authority.
 * A test asks for a path with a known behaviour, then checks the answer or the error text, and
 * sometimes the server's request log. That log carries on from test to test, so tests look at its
 * last entry or count from a remembered size.
 */
#include <chrono>
#include <cstdlib>
#include <memory>

#include <gtest/gtest.h>

#include "https_fixture.h"
#include "update/http_agent.h"
#include "update/system_facts.h"
#include "update/update_check.h"

namespace {

using namespace varqel::update;

class Network : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { server = new HttpsFixture(); }
  static void TearDownTestSuite() {
    delete server;
    server = nullptr;
  }
  static HttpAgent agent(unsigned seconds = 20) { return HttpAgent(seconds, server->ca); }
  static inline HttpsFixture* server = nullptr;
};

TEST(UpgradeToHttps, RewritesOnlyTheInsecureSchemeInAnyCase) {
  const std::pair<const char*, const char*> cases[] = {
      {"http://a/b", "https://a/b"},   {"HTTP://a/b", "https://a/b"}, {"hTtP://x", "https://x"},
      {"http://", "https://"},         {"HTTPS://a", "HTTPS://a"},    {"https://a", "https://a"},
      {"http:/", "http:/"},            {"http:", "http:"},            {"", ""},
      {"ftp://a", "ftp://a"},          {" http://a", " http://a"},
  };
  for (const auto& [address, expected] : cases) EXPECT_EQ(upgrade_to_https(address), expected) << address;
}

TEST_F(Network, FollowsTwoRedirectsAndRefusesAThird) {
  const auto two = agent().get(server->url("/redirect/2"), {}, 1000);
  ASSERT_TRUE(two.answer) << two.error;
  // The version is part of the feed's text, so finding it shows that the second redirect ended at
  // the feed.
  EXPECT_NE(two.answer->body.find("4.0.13"), std::string::npos);
  const auto three = agent().get(server->url("/redirect/3"), {}, 1000);
  EXPECT_FALSE(three.answer);
  EXPECT_NE(three.error.find("redirect"), std::string::npos) << three.error;
}

TEST_F(Network, RefusesPlainHttpBeforeSendingAndOnRedirect) {
  // The log may already hold requests from earlier tests, so only the growth from here on counts.
  const auto before = server->requests().size();
  const auto plain = agent().get("http://127.0.0.1:" + std::to_string(server->http_port) + "/feed.json", {}, 1000);
  EXPECT_FALSE(plain.answer);
  const auto downgraded = agent().get(server->url("/to-http"), {}, 1000);
  EXPECT_FALSE(downgraded.answer);
  // Only the HTTPS request reached a server: the plain ones were never sent.
  const auto seen = server->requests();
  ASSERT_EQ(seen.size(), before + 1);
  EXPECT_EQ(seen.back()["path"], "/to-http");
}

// The same server and path answer other tests; the difference here is that new_http_agent is not
// handed the fixture's authority.
TEST_F(Network, TrustsOnlyTheRootsItWasGiven) {
  const auto system_roots = new_http_agent(5).get(server->url("/feed.json"), {}, 1000);
  EXPECT_FALSE(system_roots.answer) << "the test authority is trusted outside the tests";
}

TEST_F(Network, IgnoresTheProxyVariables) {
  // An agent that obeyed these variables would connect to port 9 instead of the fixture's server,
  // and the request would not be answered by the feed.
  setenv("https_proxy", "http://127.0.0.1:9", 1);
  setenv("HTTPS_PROXY", "http://127.0.0.1:9", 1);
  setenv("all_proxy", "http://127.0.0.1:9", 1);
  const auto result = agent().get(server->url("/feed.json"), {}, 1000);
  // Cleared before the result is checked, because the environment belongs to the whole process and
  // later tests run in it.
  unsetenv("https_proxy");
  unsetenv("HTTPS_PROXY");
  unsetenv("all_proxy");
  EXPECT_TRUE(result.answer) << result.error;
}

TEST_F(Network, StopsReadingAtTheCapEvenInsideACompressedBody) {
  const auto bomb = agent().get(server->url("/gzip-bomb"), {}, 262'144);
  ASSERT_TRUE(bomb.answer) << bomb.error;
  // The cap counts bytes after decompression, and reaching it is a success with a cut body, not an
  // error.
  EXPECT_EQ(bomb.answer->body.size(), 262'144u);
}

TEST_F(Network, NamesTheStatusOfAnErrorAnswer) {
  for (int status : {404, 500}) {
    const auto result = agent().get(server->url("/status/" + std::to_string(status)), {}, 1000);
    EXPECT_FALSE(result.answer);
    EXPECT_EQ(result.error, server->url("/status/" + std::to_string(status)) + ": status code " + std::to_string(status));
  }
}

TEST_F(Network, AServerThatDripsIsCutOffByTheWholeRequestLimit) {
  // The server drips forever: only the limit can end the request.
  const auto result = agent(2).get(server->url("/drip"), {}, 1'000'000);
  ASSERT_FALSE(result.answer);
  EXPECT_NE(result.error.find("timed out"), std::string::npos) << result.error;
}

// Many clients turn a POST into a GET after 301, 302 or 303. Here all five codes must lead to
// /record with the method and body intact.
TEST_F(Network, APostKeepsItsMethodAndBodyAcrossRedirects) {
  for (const char* code : {"301", "302", "303", "307", "308"}) {
    const auto result = agent().post(server->url(std::string("/post-redirect/") + code), {}, "the words", 1000);
    ASSERT_TRUE(result.answer) << code << ": " << result.error;
    const auto last = server->requests().back();
    EXPECT_EQ(last["path"], "/record") << code;
    EXPECT_EQ(last["method"], "POST") << code;
    EXPECT_EQ(last["body"], "the words") << code;
  }
}

varqel::program::SettingsFile settings(const std::string& url) { return {url, std::filesystem::path("/cfg/Varqel.ini")}; }

// Passed as a function in place of the real reader, so the expected JSON does not depend on the
// machine running the tests.
SystemFacts debian() { return {"12", "Debian GNU/Linux 12 (bookworm)", "x64"}; }

TEST_F(Network, UpdateCheckAnswersTheFeedAndTheSystemInOrder) {
  // The upper-case HTTP scheme must be upgraded for the request, while the answer's url field
  // repeats the setting exactly as written.
  const std::string configured = "HTTP://127.0.0.1:" + std::to_string(server->port) + "/feed.json";
  const auto check = fetch_update_feed(settings(configured), agent(), debian);
  ASSERT_EQ(check.error, "");
  const std::string port = std::to_string(server->port);
  // Compared as text, so the order of the keys matters too. The feed travels as a JSON string
  // inside the JSON, which is why its own quotes are escaped.
  EXPECT_EQ(check.json,
            R"j({"url":")j" + configured + R"j(","config_path":"/cfg/Varqel.ini","body":"{\"version\":\"4.0.13\",)j"
            R"j(\"linux\":\"https://127.0.0.1:)j" + port + R"j(/varqel.AppImage\"}","package":"app","os_version":"12",)j"
            R"j("os_name":"Debian GNU/Linux 12 (bookworm)","arch":"x64"})j");
  const auto request = server->requests().back();
  EXPECT_EQ(request["method"], "GET");
  EXPECT_EQ(request["headers"]["User-Agent"], "VarqelMultiplatform/4.0.12");
  EXPECT_EQ(request["headers"]["Cache-Control"], "no-cache");
}

TEST_F(Network, UpdateCheckFailures) {
  const std::string base = server->url("");
  // The address appears twice in the 404 sentence: once from the feed check and once from the
  // agent's error, which itself begins with the address.
  const std::pair<std::string, std::string> cases[] = {
      {"ftp://x/f", R"(UpdateUrl must start with https:// (found "ftp://x/f"))"},
      {"", R"(UpdateUrl must start with https:// (found ""))"},
      {base + "/status/404", "Could not download " + base + "/status/404: " + base + "/status/404: status code 404"},
      {base + "/bad-utf8", "Could not read " + base + "/bad-utf8: stream did not contain valid UTF-8"},
  };
  for (const auto& [url, sentence] : cases) {
    const auto check = fetch_update_feed(settings(url), agent(), debian);
    EXPECT_EQ(check.error, sentence) << url;
  }
}

TEST_F(Network, UpdateCheckCutsALongFeed) {
  const auto check = fetch_update_feed(settings(server->url("/big")), agent(), debian);
  ASSERT_EQ(check.error, "");
  // Measured after parsing, so the escapes in the JSON text do not count towards the 262,144
  // bytes.
  EXPECT_EQ(nlohmann::json::parse(check.json)["body"].get<std::string>().size(), 262'144u);
}

// An empty value counts as absent, and VERSION must not match the line for VERSION_ID, of which it
// is only the beginning.
TEST(SystemFacts, ReadsOsReleaseValuesAsTheShellWould) {
  const std::string release =
      "NAME=\"Debian GNU/Linux\"\nVERSION_ID=\"12\"\nPRETTY_NAME='Debian GNU/Linux 12 (bookworm)'\n"
      "ID=debian\nEMPTY=\"\"\nESCAPED=a\\ b\n";
  EXPECT_EQ(os_release_value(release, "VERSION_ID"), "12");
  EXPECT_EQ(os_release_value(release, "PRETTY_NAME"), "Debian GNU/Linux 12 (bookworm)");
  EXPECT_EQ(os_release_value(release, "ID"), "debian");
  EXPECT_EQ(os_release_value(release, "ESCAPED"), "a b");
  EXPECT_EQ(os_release_value(release, "EMPTY"), std::nullopt);
  EXPECT_EQ(os_release_value(release, "VERSION"), std::nullopt);
}

TEST(SystemFacts, NamesTheProcessorAsTheFeedDoes) {
  EXPECT_EQ(feed_arch("aarch64"), "arm64");
  EXPECT_EQ(feed_arch("x86_64"), "x64");
  // An empty processor name falls back to x64.
  EXPECT_EQ(feed_arch(""), "x64");
  const SystemFacts here = read_system_facts();
  EXPECT_TRUE(here.os_name.has_value());
}

}  // namespace
