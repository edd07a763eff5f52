// The one place the program reaches GTK and WebKit: the event loop, the window with its web
// view and URI schemes, and the native panels. Nothing here exposes a toolkit type.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/window.h"

namespace varqel::framework {

class Application;

namespace backend {

// Opens the display; answers false when there is none.
bool open_display();
// Runs the event loop until the last window closes.
void run_event_loop();
// Opens the window of the application's configuration, serving our pages to it and
// taking its page's calls.
std::unique_ptr<Window> open_main_window(Application& app);

// The native message box: answers the index of the button pressed, none when it was
// closed without one.
struct MessageBox {
  std::string text;
  std::string title;
  std::string kind;  // "info", "warning" or "error"
  std::vector<std::string> buttons;
};
void show_message_box(Application& app, MessageBox box, std::function<void(std::optional<int>)> answered);

// The native open and save panels: answer the paths picked, none when cancelled.
struct FileFilter {
  std::string name;
  std::vector<std::string> extensions;
};
struct FilePanel {
  enum class Mode { open_files, open_folders, save } mode = Mode::open_files;
  bool multiple = false;
  std::string title;
  std::vector<FileFilter> filters;
  std::optional<std::string> default_path;
};
void show_file_panel(Application& app, FilePanel panel, std::function<void(std::vector<std::string>)> picked);

}  // namespace backend
}  // namespace varqel::framework
