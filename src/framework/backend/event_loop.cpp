// The display, the event loop and the web context the window "main" is built on.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdlib>
#include <string_view>

#include "config/identity.h"
#include "framework/application.h"
#include "framework/backend/main_window.h"
#include "framework/backend/schemes.h"
#include "framework/backend/toolkit.h"

namespace varqel::framework::backend {

namespace {

// Test mode: lets WebKitWebDriver drive the window. Never set by a normal start.
bool automation_requested() {
  const char* flag = std::getenv("VARQEL_TEST_AUTOMATION");
  // Any value other than exactly "1", such as "true", leaves automation off.
  return flag && std::string_view(flag) == "1";
}

// Gives the driver the view that already exists instead of making a new one, or null when there is
// no window "main".
WebKitWebView* on_automation_create_web_view(WebKitAutomationSession*, gpointer app) {
  auto* window = static_cast<MainWindow*>(static_cast<Application*>(app)->window("main"));
  return window ? window->web_view() : nullptr;
}

void on_automation_started(WebKitWebContext*, WebKitAutomationSession* session, gpointer app) {
  WebKitApplicationInfo* info = webkit_application_info_new();
  webkit_application_info_set_name(info, std::string(config::product_name).c_str());
  webkit_automation_session_set_application_info(session, info);
  webkit_application_info_unref(info);
  g_signal_connect(session, "create-web-view", G_CALLBACK(on_automation_create_web_view), app);
}

}  // namespace

// Unlike gtk_init, this reports a display that cannot be opened as false rather than ending the
// program.
bool open_display() { return gtk_init_check(nullptr, nullptr); }

// Blocks until gtk_main_quit is called, which MainWindow does when its window is destroyed.
void run_event_loop() { gtk_main(); }

std::unique_ptr<Window> open_main_window(Application& app) {
  WebKitWebContext* context = webkit_web_context_new();
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  for (const char* scheme : {"varqel", "ipc"}) {
    webkit_security_manager_register_uri_scheme_as_secure(security, scheme);
    webkit_security_manager_register_uri_scheme_as_cors_enabled(security, scheme);
  }
  // Both schemes must be in place before the window is built, because its constructor already
  // starts loading a page.
  register_asset_scheme(context, app);
  register_ipc_scheme(context, app);
  // This too must come before the window: the view takes over the context's automation setting
  // while it is being constructed.
  if (automation_requested()) {
    webkit_web_context_set_automation_allowed(context, TRUE);
    g_signal_connect(context, "automation-started", G_CALLBACK(on_automation_started), &app);
  }
  auto window = std::make_unique<MainWindow>(app, app.config().window, context);
  // The web view holds its own reference, so the context lives on after this.
  g_object_unref(context);
  return window;
}

}  // namespace varqel::framework::backend
