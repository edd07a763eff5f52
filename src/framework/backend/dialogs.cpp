// The native message box and the open and save panels, parented to the window "main".
#include <gtk/gtk.h>

#include <filesystem>
#include <memory>

#include "framework/application.h"
#include "framework/backend/main_window.h"
#include "framework/backend/toolkit.h"

namespace varqel::framework::backend {

namespace {

// Null when there is no window "main"; the dialog then opens without a parent. The cast relies on
// that window being a MainWindow.
GtkWindow* parent_window(Application& app) {
  auto* window = static_cast<MainWindow*>(app.window("main"));
  return window ? window->gtk_window() : nullptr;
}

GtkMessageType message_type(std::string_view kind) {
  if (kind == "warning") return GTK_MESSAGE_WARNING;
  if (kind == "error") return GTK_MESSAGE_ERROR;
  return GTK_MESSAGE_INFO;
}

// A directory becomes the starting folder. For another path the parent is used if it exists, and
// when saving the last part is proposed as the name: "/data/out/notes.txt" opens /data/out with
// "notes.txt" filled in.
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

using Picked = std::function<void(std::vector<std::string>)>;

// Runs the callback with the chosen paths, or with an empty list for any response but accept. It
// takes over the heap-allocated callback and the dialog and releases both, so it must run only
// once per panel.
void on_panel_response(GtkNativeDialog* dialog, int response, gpointer data) {
  std::unique_ptr<Picked> picked(static_cast<Picked*>(data));
  std::vector<std::string> paths;
  if (response == GTK_RESPONSE_ACCEPT) {
    GSList* files = gtk_file_chooser_get_filenames(GTK_FILE_CHOOSER(dialog));
    for (GSList* item = files; item; item = item->next) paths.emplace_back(static_cast<char*>(item->data));
    g_slist_free_full(files, g_free);
  }
  (*picked)(std::move(paths));
  g_object_unref(dialog);
}

}  // namespace

// Returns at once; `answered` is called later with the index of the chosen button, or with nothing
// if the box was closed without one.
void show_message_box(Application& app, MessageBox box, std::function<void(std::optional<int>)> answered) {
  // The text goes in through "%s", so a percent sign in it is not read as a format.
  GtkWidget* dialog = gtk_message_dialog_new(parent_window(app), GTK_DIALOG_MODAL, message_type(box.kind),
                                             GTK_BUTTONS_NONE, "%s", box.text.c_str());
  gtk_window_set_title(GTK_WINDOW(dialog), box.title.c_str());
  for (std::size_t i = 0; i < box.buttons.size(); ++i) {
    // The response id is the button's index, so 1 means the second button. GTK's own ids are
    // negative, such as -4 for closing the box, and the handler turns those into nothing.
    gtk_dialog_add_button(GTK_DIALOG(dialog), box.buttons[i].c_str(), static_cast<int>(i));
  }
  gtk_dialog_set_default_response(GTK_DIALOG(dialog), 0);
  using Answered = std::function<void(std::optional<int>)>;
  // The closure owns the callback and deletes it when the handler goes away with the dialog, even
  // if no response ever came.
  g_signal_connect_data(
      dialog, "response", G_CALLBACK(+[](GtkDialog* d, int response, gpointer data) {
        (*static_cast<Answered*>(data))(response >= 0 ? std::optional<int>(response) : std::nullopt);
        gtk_widget_destroy(GTK_WIDGET(d));
      }),
      new Answered(std::move(answered)), +[](gpointer data, GClosure*) { delete static_cast<Answered*>(data); },
      GConnectFlags(0));
  gtk_widget_show_all(dialog);
}

void show_file_panel(Application& app, FilePanel panel, std::function<void(std::vector<std::string>)> picked) {
  using Mode = FilePanel::Mode;
  const bool saving = panel.mode == Mode::save;
  const GtkFileChooserAction action = saving ? GTK_FILE_CHOOSER_ACTION_SAVE
                                      : panel.mode == Mode::open_folders ? GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER
                                                                         : GTK_FILE_CHOOSER_ACTION_OPEN;
  GtkFileChooserNative* dialog = gtk_file_chooser_native_new(panel.title.c_str(), parent_window(app), action,
                                                             saving ? "_Save" : "_Open", "_Cancel");
  GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
  gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(dialog), TRUE);
  // Choosing several files has a meaning only when opening; a save panel asks before overwriting
  // instead.
  if (saving) gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
  else gtk_file_chooser_set_select_multiple(chooser, panel.multiple);
  for (const FileFilter& wanted : panel.filters) {
    GtkFileFilter* filter = gtk_file_filter_new();
    gtk_file_filter_set_name(filter, wanted.name.c_str());
    // Extensions are expected without a dot: "txt" becomes "*.txt".
    for (const std::string& extension : wanted.extensions) gtk_file_filter_add_pattern(filter, ("*." + extension).c_str());
    gtk_file_chooser_add_filter(chooser, filter);
  }
  set_default_path(chooser, panel.default_path, saving);
  g_signal_connect(dialog, "response", G_CALLBACK(on_panel_response), new Picked(std::move(picked)));
  gtk_native_dialog_show(GTK_NATIVE_DIALOG(dialog));
}

}  // namespace varqel::framework::backend
