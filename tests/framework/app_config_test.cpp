/*
 * Pins the built-in application settings to literal values, so that a change to the security
 * policy, the window, the identity or the permitted commands has to be made here as well.
 */
#include <gtest/gtest.h>

#include "config/identity.h"
#include "framework/app_config.h"

namespace varqel::framework {
namespace {

TEST(AppConfig, PolicyHasEveryDirectiveInItsOrder) {
  // Compared as one string, so spacing and the alphabetical order of directives count too.
  // 'wasm-unsafe-eval' permits compiling WebAssembly without permitting eval in scripts.
  EXPECT_EQ(load_app_config().content_security_policy,
            "base-uri 'none'; connect-src 'self' ipc: http://ipc.localhost data: blob:; default-src 'self'; "
            "font-src 'self' data: blob:; form-action 'none'; frame-ancestors 'none'; img-src 'self' data: blob:; "
            "media-src 'self' data: blob:; object-src 'none'; script-src 'self' 'wasm-unsafe-eval'; "
            "style-src 'self' 'unsafe-inline'; worker-src 'self' blob:");
}

TEST(AppConfig, WindowAndIdentityAreTheFixedOnes) {
  AppConfig config = load_app_config();
  EXPECT_EQ(config.window.label, "main");
  EXPECT_EQ(config.window.url, "index.html");
  EXPECT_EQ(config.window.title, "Varqel Multiplatform");
  EXPECT_EQ(std::pair(config.window.width, config.window.height), std::pair(1280, 860));
  EXPECT_EQ(std::pair(config.window.min_width, config.window.min_height), std::pair(900, 600));
  // The literal and the constant are both checked: the first catches an unintended version change,
  // the second a configuration that no longer takes its value from config.
  EXPECT_EQ(config.identity.version, "4.0.12");
  EXPECT_EQ(config.identity.version, config::version);
  EXPECT_EQ(config.identity.identifier, config::bundle_identifier);
}

TEST(AppConfig, CapabilityGrantsOnlyWhatThePageUses) {
  Capability capability = load_app_config().capability;
  for (const char* granted : {"plugin:dialog|message", "plugin:dialog|open", "plugin:dialog|save",
                              "plugin:window|set_title", "plugin:event|listen", "plugin:fs|write_file"}) {
    EXPECT_TRUE(capability.allows(granted)) << granted;
  }
  // Permission is per command, not per plugin: dialog|open is granted while dialog|ask is refused.
  for (const char* refused : {"plugin:dialog|ask", "plugin:dialog|confirm", "plugin:shell|open",
                              "plugin:fs|rename", "plugin:window|set_size", "plugin:fs|scope-app-index"}) {
    EXPECT_FALSE(capability.allows(refused)) << refused;
  }
}

}  // namespace
}  // namespace varqel::framework
