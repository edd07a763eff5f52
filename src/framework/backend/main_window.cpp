/*
 * Builds the GTK window with its web view, keeps the view on the program's own pages and carries
 * events to the page. Signals reach the static handlers with the object as their data, and these
 * keep two flags: page_alive_, which tells whether the page can answer a close request, and
 * destroyed_, which keeps emit, destroy and the destructor off widgets that are gone. A close
 * request goes to the page if it listens for one, otherwise straight to destroy(). Destroying the
 * window also ends the main loop, except from the destructor.
 */
#include "framework/backend/main_window.h"

#include "framework/application.h"
#include "framework/display_text.h"
#include "framework/ipc_check.h"
#include "framework/plugin.h"

namespace varqel::framework::backend {

MainWindow::MainWindow(Application& app, const WindowConfig& config, WebKitWebContext* context)
    : app_(app), label_(config.label) {
  WebKitUserContentManager* content = webkit_user_content_manager_new();
  // The page script is injected only into top-level documents at these addresses, before their own
  // scripts run.
  const char* own_pages[] = {"varqel://localhost/*", nullptr};
  WebKitUserScript* script =
      webkit_user_script_new(app.page_script().c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                             WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, own_pages, nullptr);
  webkit_user_content_manager_add_script(content, script);
  webkit_user_script_unref(script);

  WebKitSettings* settings = webkit_settings_new();
  webkit_settings_set_javascript_can_open_windows_automatically(settings, FALSE);
  webkit_settings_set_enable_developer_extras(settings, FALSE);
  // Edit ▸ Cut, Copy and Paste from the menu use the page's own clipboard calls.
  webkit_settings_set_javascript_can_access_clipboard(settings, TRUE);

  // The context, the content manager and the automation flag can be given only at construction, so
  // the view is made with g_object_new and all of them at once.
  view_ = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context, "user-content-manager", content,
                                       "settings", settings, "is-controlled-by-automation",
                                       webkit_web_context_is_automation_allowed(context), nullptr));
  g_object_unref(content);
  g_object_unref(settings);

  window_ = GTK_WINDOW(gtk_window_new(GTK_WINDOW_TOPLEVEL));
  gtk_window_set_title(window_, config.title.c_str());
  gtk_window_set_default_size(window_, config.width, config.height);
  GdkGeometry hints{};
  hints.min_width = config.min_width;
  hints.min_height = config.min_height;
  gtk_window_set_geometry_hints(window_, nullptr, &hints, GDK_HINT_MIN_SIZE);
  gtk_window_set_resizable(window_, config.resizable);
  gtk_window_set_decorated(window_, config.decorations);
  gtk_window_set_accept_focus(window_, config.focus);
  gtk_container_add(GTK_CONTAINER(window_), GTK_WIDGET(view_));

  // Connected before the load below, so that its first signals already reach the handlers.
  g_signal_connect(window_, "delete-event", G_CALLBACK(on_delete), this);
  g_signal_connect(window_, "destroy", G_CALLBACK(on_destroy), this);
  g_signal_connect(view_, "decide-policy", G_CALLBACK(on_decide_policy), this);
  g_signal_connect(view_, "create", G_CALLBACK(on_create), this);
  g_signal_connect(view_, "load-changed", G_CALLBACK(on_load_changed), this);
  g_signal_connect(view_, "web-process-terminated", G_CALLBACK(on_web_process_terminated), this);

  // The slash is added here, so config.url is expected without a leading one, as in "index.html".
  webkit_web_view_load_uri(view_, (std::string(page_origin) + "/" + config.url).c_str());
  if (config.visible) gtk_widget_show_all(GTK_WIDGET(window_));
}

MainWindow::~MainWindow() {
  if (!destroyed_) {
    // The handlers go first; otherwise destroying the window would run on_destroy, which quits the
    // main loop.
    g_signal_handlers_disconnect_by_data(window_, this);
    g_signal_handlers_disconnect_by_data(view_, this);
    gtk_widget_destroy(GTK_WIDGET(window_));
  }
}

void MainWindow::set_title(const std::string& title) {
  gtk_window_set_title(window_, shown_text(title, kMaxTitleCharacters).c_str());
}

// If the page is alive and listens for the event, it is only told, and the window stays open until
// destroy() is called.
void MainWindow::request_close() {
  // A page that died cannot answer, so its close request must not wait for it.
  if (page_alive_ && app_.listeners().any(std::string(close_requested_event))) {
    emit(std::string(close_requested_event), nullptr);
  } else {
    destroy();
  }
}

void MainWindow::destroy() {
  if (!destroyed_) gtk_widget_destroy(GTK_WIDGET(window_));
}

std::optional<std::string> MainWindow::set_icon(std::span<const std::uint8_t> rgba, int width, int height) {
  // Four bytes per pixel: 32 × 32 needs exactly 4096. Widening `width` first keeps the product
  // from overflowing int.
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4) {
    return "the picture is not " + std::to_string(width) + " × " + std::to_string(height) + " RGBA pixels";
  }
  GBytes* bytes = g_bytes_new_static(rgba.data(), rgba.size());
  GdkPixbuf* icon = gdk_pixbuf_new_from_bytes(bytes, GDK_COLORSPACE_RGB, TRUE, 8, width, height, width * 4);
  g_bytes_unref(bytes);
  if (!icon) return "the picture could not be turned into an icon";
  gtk_window_set_icon(window_, icon);
  g_object_unref(icon);
  return std::nullopt;
}

void MainWindow::emit(const std::string& event, const nlohmann::json& payload) {
  // Once the window is destroyed its view is gone too, so late events are dropped.
  if (destroyed_) return;
  GVariantDict arguments;
  g_variant_dict_init(&arguments, nullptr);
  g_variant_dict_insert(&arguments, "event", "s", event.c_str());
  // The payload travels as JSON text and is parsed again in the page. No callback is given, so a
  // page without __VARQEL__ simply misses the event.
  g_variant_dict_insert(&arguments, "payload", "s", json_text(payload).c_str());
  // The payload is an argument of the function, never part of the script's text.
  webkit_web_view_call_async_javascript_function(
      view_, "return window.__VARQEL__ ? window.__VARQEL__.__emit(event, JSON.parse(payload)) : false;", -1,
      g_variant_dict_end(&arguments), nullptr, nullptr, nullptr, nullptr, nullptr);
}

gboolean MainWindow::on_delete(GtkWidget*, GdkEvent*, gpointer self) {
  auto* window = static_cast<MainWindow*>(self);
  window->request_close();
  return TRUE;  // request_close destroys the window itself when nothing holds it back
}

void MainWindow::on_destroy(GtkWidget*, gpointer self) {
  auto* window = static_cast<MainWindow*>(self);
  // Set while GTK is tearing the widgets down, so a later destroy() or the destructor does not
  // destroy them again.
  window->destroyed_ = true;
  // The last window is gone: the program ends.
  gtk_main_quit();
}

// TRUE means the decision was made here; FALSE leaves it to WebKit's default, as for our own pages
// and for decisions about responses.
gboolean MainWindow::on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                      gpointer) {
  if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
    // Requests for a new window are refused whatever their address, our own included.
    webkit_policy_decision_ignore(decision);
    return TRUE;
  }
  if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) {
    WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(
        WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    // Only our own pages may be shown; this also refuses dropped files, which would
    // navigate to file:// addresses.
    if (!uri || !is_own_page(uri)) {
      webkit_policy_decision_ignore(decision);
      return TRUE;
    }
  }
  return FALSE;
}

// Null tells WebKit that no new view is provided, so a script's window.open opens nothing.
GtkWidget* MainWindow::on_create(WebKitWebView*, WebKitNavigationAction*, gpointer) { return nullptr; }

void MainWindow::on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer self) {
  auto* window = static_cast<MainWindow*>(self);
  if (event == WEBKIT_LOAD_STARTED) {
    // A new page starts with no listeners of its own.
    window->app_.listeners().clear();
    // Needed after a crash as well: the reload passes through this event and makes the page count
    // as alive again.
    window->page_alive_ = true;
  }
}

void MainWindow::on_web_process_terminated(WebKitWebView* view, WebKitWebProcessTerminationReason, gpointer self) {
  auto* window = static_cast<MainWindow*>(self);
  // Until the reload starts, a close request now destroys the window directly. The flag must be
  // cleared before the reload, since the start of the load sets it again.
  window->page_alive_ = false;
  window->app_.listeners().clear();
  webkit_web_view_reload(view);
}

}  // namespace varqel::framework::backend
