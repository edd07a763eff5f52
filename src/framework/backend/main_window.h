// The one native window and its web view, showing our own pages only.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include "framework/app_config.h"
#include "framework/window.h"

namespace varqel::framework {

class Application;

namespace backend {

class MainWindow final : public Window {
 public:
  MainWindow(Application& app, const WindowConfig& config, WebKitWebContext* context);
  ~MainWindow() override;
  // The signal handlers hold this object's address, so a copy would not receive its signals and
  // would destroy the same widgets twice.
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  const std::string& label() const override { return label_; }
  // This pointer and the next are borrowed: they end with the window, and callers must not release
  // them.
  GtkWindow* gtk_window() const { return window_; }
  WebKitWebView* web_view() const { return view_; }

  void set_title(const std::string& title) override;
  void request_close() override;
  void destroy() override;
  std::optional<std::string> set_icon(std::span<const std::uint8_t> rgba, int width, int height) override;
  void emit(const std::string& event, const nlohmann::json& payload) override;

 private:
  // Static because GTK calls these as C functions; `self` is the MainWindow passed when the signal
  // was connected.
  static gboolean on_delete(GtkWidget*, GdkEvent*, gpointer self);
  static void on_destroy(GtkWidget*, gpointer self);
  static gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision*, WebKitPolicyDecisionType, gpointer self);
  static GtkWidget* on_create(WebKitWebView*, WebKitNavigationAction*, gpointer);
  static void on_load_changed(WebKitWebView*, WebKitLoadEvent, gpointer self);
  static void on_web_process_terminated(WebKitWebView*, WebKitWebProcessTerminationReason, gpointer self);

  // Borrowed: the application must outlive the window.
  Application& app_;
  std::string label_;
  // GTK owns the top-level window, which holds the view as its child; gtk_widget_destroy ends
  // both.
  GtkWindow* window_ = nullptr;
  WebKitWebView* view_ = nullptr;
  // False from the end of the web process until the next load starts.
  bool page_alive_ = true;
  // Set by the destroy signal and never reset.
  bool destroyed_ = false;
};

}  // namespace backend
}  // namespace varqel::framework
