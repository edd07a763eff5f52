// The one native window and its web view, showing our own pages only.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/app_config.h"
#include "framework/ipc_check.h"

namespace varqel::framework {

class Application;

// The event the page gets when the user asks to close the window.
inline constexpr std::string_view close_requested_event = "varqel://close-requested";

class MainWindow {
 public:
  MainWindow(Application& app, const WindowConfig& config, WebKitWebContext* context);
  ~MainWindow();
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  const std::string& label() const { return label_; }
  GtkWindow* gtk_window() const { return window_; }
  WebKitWebView* web_view() const { return view_; }

  void set_title(const std::string& title);
  // Asks to close: the page decides when it listens for close requests, else it closes.
  void request_close();
  void destroy();
  // Sets the window icon from 8-bit RGBA rows; answers the platform's error text on failure.
  std::optional<std::string> set_icon(std::span<const std::uint8_t> rgba, int width, int height);

  void emit(const std::string& event, const nlohmann::json& payload);

 private:
  static gboolean on_delete(GtkWidget*, GdkEvent*, gpointer self);
  static void on_destroy(GtkWidget*, gpointer self);
  static gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision*, WebKitPolicyDecisionType, gpointer self);
  static GtkWidget* on_create(WebKitWebView*, WebKitNavigationAction*, gpointer);
  static void on_load_changed(WebKitWebView*, WebKitLoadEvent, gpointer self);
  static void on_web_process_terminated(WebKitWebView*, WebKitWebProcessTerminationReason, gpointer self);

  Application& app_;
  std::string label_;
  GtkWindow* window_ = nullptr;
  WebKitWebView* view_ = nullptr;
  bool page_alive_ = true;
  bool destroyed_ = false;
};

}  // namespace varqel::framework
