/*
 * Checks which calls check_ipc_call lets through to a command. good_call() builds a request that
 * passes, and the tests change it and look at the three results: the refusal sentence, the
 * preflight flag and the decoded command. The method, origin, key, web view, page address and call
 * address all have to fit, since spoiling one of them is enough for a refusal.
 */
#include <gtest/gtest.h>

#include "framework/ipc_check.h"

namespace varqel::framework {
namespace {

constexpr std::string_view key = "abcdefghij0123456789";

IpcCall good_call() {
  IpcCall call;
  call.method = "POST";
  call.origin = "varqel://localhost";
  call.key = key;
  call.from_main_window = true;
  call.page_uri = "varqel://localhost/index.html";
  // The command is percent-encoded in the path: %3A is ":" and %7C is "|", which gives
  // plugin:fs|exists.
  call.uri = "ipc://localhost/plugin%3Afs%7Cexists";
  return call;
}

TEST(IpcCheck, AcceptsOurPageWithTheKeyAndDecodesTheCommand) {
  IpcCheck check = check_ipc_call(good_call(), key);
  EXPECT_EQ(check.refusal, "");
  EXPECT_FALSE(check.preflight);
  EXPECT_EQ(check.command, "plugin:fs|exists");
}

TEST(IpcCheck, RefusesCallsThatDoNotProveTheyComeFromOurPage) {
  // Each case starts from a fresh good call, so the refusal is due to what its spoil function
  // changed. Keep good_call() valid: if it were refused itself, these cases would pass without
  // testing anything.
  struct Case {
    const char* what;
    void (*spoil)(IpcCall&);
  } cases[] = {
      {"wrong key", [](IpcCall& c) { c.key = "abcdefghij0123456788"; }},
      {"no key", [](IpcCall& c) { c.key.reset(); }},
      {"another origin", [](IpcCall& c) { c.origin = "https://example.com"; }},
      {"a look-alike origin", [](IpcCall& c) { c.origin = "varqel://localhost.evil"; }},
      // Opaque origins: a sandboxed frame, a data: document, a worker started from them.
      {"an opaque origin", [](IpcCall& c) { c.origin = "null"; }},
      {"a data: origin", [](IpcCall& c) { c.origin = "data:text/html,x"; }},
      {"a blob: of another origin", [](IpcCall& c) { c.origin = "blob:https://example.com/0b6c0ff5"; }},
      {"a blob: of our origin named as such", [](IpcCall& c) { c.origin = "blob:varqel://localhost/0b6c0ff5"; }},
      {"a page of ours in a blob: document", [](IpcCall& c) { c.page_uri = "blob:varqel://localhost/0b6c0ff5"; }},
      {"a sandboxed page of ours", [](IpcCall& c) { c.origin = "null"; c.page_uri = "varqel://localhost/logo-mark.png"; }},
      {"no origin", [](IpcCall& c) { c.origin.reset(); }},
      {"another web view", [](IpcCall& c) { c.from_main_window = false; }},
      {"a foreign page in our view", [](IpcCall& c) { c.page_uri = "https://example.com/"; }},
      {"a GET", [](IpcCall& c) { c.method = "GET"; }},
      {"no command", [](IpcCall& c) { c.uri = "ipc://localhost/"; }},
      {"another host", [](IpcCall& c) { c.uri = "ipc://elsewhere/log_error"; }},
      {"a broken escape", [](IpcCall& c) { c.uri = "ipc://localhost/log%zzerror"; }},
  };
  for (const auto& c : cases) {
    IpcCall call = good_call();
    c.spoil(call);
    IpcCheck check = check_ipc_call(call, key);
    // The sentence is the same for every cause, so the answer does not tell the caller which check
    // failed. The command stays empty, leaving a refused call with nothing to run.
    EXPECT_EQ(check.refusal, "The call was refused: it did not come from this program's page.") << c.what;
    EXPECT_EQ(check.command, "") << c.what;
  }
}

TEST(IpcCheck, AnswersPreflightsOfOurPageOnly) {
  IpcCall call = good_call();
  call.method = "OPTIONS";
  // Our page's OPTIONS call is recognised without a key; the origin still has to be ours.
  call.key.reset();
  EXPECT_TRUE(check_ipc_call(call, key).preflight);
  call.origin = "https://example.com";
  EXPECT_FALSE(check_ipc_call(call, key).preflight);
}

}  // namespace
}  // namespace varqel::framework
