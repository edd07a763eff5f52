// plugin:dialog — native message boxes and the open and save panels. Paths the user picks
// are added to the file-system scope for the rest of the run.
#include <memory>

#include "framework/application.h"
#include "framework/display_text.h"
#include "framework/main_window.h"

namespace varqel::framework {

namespace {

using nlohmann::json;

GtkWindow* parent_window(Application& app) {
  MainWindow* window = app.window("main");
  return window ? window->gtk_window() : nullptr;
}

GtkMessageType message_type(const std::optional<std::string>& kind) {
  if (kind == "warning") return GTK_MESSAGE_WARNING;
  if (kind == "error") return GTK_MESSAGE_ERROR;
  return GTK_MESSAGE_INFO;
}

// Beyond these a dialog would be no use to anyone, and building it would hold the window.
constexpr std::size_t kMaxButtons = 16;
constexpr std::size_t kMaxFilters = 64;
constexpr std::size_t kMaxPathBytes = 4096;

std::string label_text(std::string_view text) { return shown_text(text, kMaxLabelCharacters); }

struct PendingDialog {
  Application* app;
  Reply reply;
  bool pick_folders = false;
};

void show_message(Application& app, InvokeRequest&& request) {
  Args args(request.command, request.body);
  std::string text = shown_text(args.text("message"), kMaxMessageCharacters);
  std::optional<std::string> title = args.optional_text("title");
  std::vector<std::string> buttons{"OK"};
  if (!args.value("buttons").is_null()) buttons = args.text_list("buttons");
  if (buttons.empty()) args.fail("buttons", "expected at least one button");
  if (buttons.size() > kMaxButtons) args.fail("buttons", "expected at most " + std::to_string(kMaxButtons) + " buttons");

  GtkWidget* dialog = gtk_message_dialog_new(parent_window(app), GTK_DIALOG_MODAL, message_type(args.optional_text("kind")),
                                             GTK_BUTTONS_NONE, "%s", text.c_str());
  gtk_window_set_title(GTK_WINDOW(dialog), label_text(title.value_or("Varqel")).c_str());
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    gtk_dialog_add_button(GTK_DIALOG(dialog), label_text(buttons[i]).c_str(), static_cast<int>(i));
  }
  gtk_dialog_set_default_response(GTK_DIALOG(dialog), 0);
  auto* pending = new PendingDialog{&app, std::move(request.reply)};
  g_signal_connect_data(
      dialog, "response", G_CALLBACK(+[](GtkDialog* d, int response, gpointer data) {
        auto* p = static_cast<PendingDialog*>(data);
        p->reply(InvokeAnswer::json(response >= 0 ? std::to_string(response) : "null"));
        gtk_widget_destroy(GTK_WIDGET(d));
      }),
      pending, +[](gpointer data, GClosure*) { delete static_cast<PendingDialog*>(data); }, GConnectFlags(0));
  gtk_widget_show_all(dialog);
}

void add_filters(GtkFileChooser* chooser, const Args& args) {
  const json& filters = args.value("filters");
  if (filters.is_null()) return;
  if (!filters.is_array()) args.fail("filters", "expected a list of {name, extensions}");
  const auto too_many = [&] { args.fail("filters", "expected at most " + std::to_string(kMaxFilters) + " filters and extensions"); };
  if (filters.size() > kMaxFilters) too_many();
  for (const json& entry : filters) {
    if (!entry.is_object() || !entry.value("name", json()).is_string() || !entry.value("extensions", json()).is_array()) {
      args.fail("filters", "expected a list of {name, extensions}");
    }
    if (entry["extensions"].size() > kMaxFilters) too_many();
    GtkFileFilter* filter = gtk_file_filter_new();
    gtk_file_filter_set_name(filter, label_text(entry["name"].get<std::string>()).c_str());
    for (const json& extension : entry["extensions"]) {
      if (!extension.is_string()) args.fail("filters", "an extension must be a string");
      gtk_file_filter_add_pattern(filter, ("*." + label_text(extension.get<std::string>())).c_str());
    }
    gtk_file_chooser_add_filter(chooser, filter);
  }
}

void set_default_path(GtkFileChooser* chooser, const std::optional<std::string>& path, bool saving) {
  if (!path || path->empty()) return;
  std::filesystem::path given(*path);
  std::error_code unreadable;  // a path that cannot be looked at simply opens nowhere in particular
  if (std::filesystem::is_directory(given, unreadable)) {
    gtk_file_chooser_set_current_folder(chooser, given.c_str());
    return;
  }
  if (given.has_parent_path() && std::filesystem::is_directory(given.parent_path(), unreadable)) {
    gtk_file_chooser_set_current_folder(chooser, given.parent_path().c_str());
  }
  if (saving) gtk_file_chooser_set_current_name(chooser, given.filename().c_str());
}

void on_chooser_response(GtkNativeDialog* dialog, int response, gpointer data) {
  std::unique_ptr<PendingDialog> pending(static_cast<PendingDialog*>(data));
  GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
  json answer = nullptr;
  if (response == GTK_RESPONSE_ACCEPT) {
    std::vector<std::string> paths;
    GSList* files = gtk_file_chooser_get_filenames(chooser);
    for (GSList* item = files; item; item = item->next) {
      paths.emplace_back(static_cast<char*>(item->data));
      if (pending->pick_folders) pending->app->fs_scope().allow_picked_folder(paths.back());
      else pending->app->fs_scope().allow_picked_file(paths.back());
    }
    g_slist_free_full(files, g_free);
    if (gtk_file_chooser_get_select_multiple(chooser)) answer = paths;
    else if (!paths.empty()) answer = paths.front();
  }
  pending->reply(InvokeAnswer::json(json_text(answer)));
  g_object_unref(dialog);
}

void show_chooser(Application& app, InvokeRequest&& request, bool saving) {
  Args args(request.command, request.body);
  const bool folders = !saving && args.flag("directory", false);
  GtkFileChooserAction action =
      saving ? GTK_FILE_CHOOSER_ACTION_SAVE : (folders ? GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER : GTK_FILE_CHOOSER_ACTION_OPEN);
  std::string title = label_text(args.optional_text("title").value_or(saving ? "Save" : "Open"));
  const std::optional<std::string> default_path = args.optional_text("defaultPath");
  if (default_path && default_path->size() > kMaxPathBytes) {
    args.fail("defaultPath", "expected a path of at most " + std::to_string(kMaxPathBytes) + " bytes");
  }
  GtkFileChooserNative* dialog =
      gtk_file_chooser_native_new(title.c_str(), parent_window(app), action, saving ? "_Save" : "_Open", "_Cancel");
  GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
  gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(dialog), TRUE);
  if (saving) gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
  else gtk_file_chooser_set_select_multiple(chooser, args.flag("multiple", false));
  try {
    add_filters(chooser, args);
  } catch (...) {
    g_object_unref(dialog);
    throw;
  }
  set_default_path(chooser, default_path, saving);
  auto* pending = new PendingDialog{&app, std::move(request.reply), folders};
  g_signal_connect(dialog, "response", G_CALLBACK(on_chooser_response), pending);
  gtk_native_dialog_show(GTK_NATIVE_DIALOG(dialog));
}

// Answers a refusal of the arguments at once; the dialogs themselves answer later.
PluginCommand later(void (*body)(Application&, InvokeRequest&&)) {
  return [body](Application& app, InvokeRequest&& request) {
    Reply reply = request.reply;
    try {
      refuse_oversized_arguments(request.command, request.body.data.size() + request.body.named_args.size());
      body(app, std::move(request));
    } catch (const CommandError& error) {
      reply(InvokeAnswer::error(error.what()));
    }
  };
}

}  // namespace

Plugin dialog_plugin() {
  Plugin plugin{"dialog", {}, {}};
  plugin.commands["message"] = later(show_message);
  plugin.commands["open"] = later([](Application& app, InvokeRequest&& request) { show_chooser(app, std::move(request), false); });
  plugin.commands["save"] = later([](Application& app, InvokeRequest&& request) { show_chooser(app, std::move(request), true); });
  // The page's alert() shows the native message box.
  plugin.page_script =
      "window.alert = function (message) {\n"
      "  invoke(\"plugin:dialog|message\", { message: String(message) }).catch(function () {});\n"
      "};";
  return plugin;
}

}  // namespace varqel::framework
