// plugin:dialog — native message boxes and the open and save panels. Paths the user picks
// are added to the file-system scope for the rest of the run.
#include "framework/application.h"
#include "framework/backend/toolkit.h"
#include "framework/display_text.h"
#include "framework/plugins/dialog_names.h"

namespace varqel::framework {

namespace {

using nlohmann::json;
using enum WindowPermission;

// Beyond these a dialog would be no use to anyone, and building it would hold the window.
constexpr std::size_t kMaxButtons = 16;
// filters_of applies this twice, to the number of filters and to the extensions of each, so one
// call can carry at most 64 * 64 = 4096 extensions.
constexpr std::size_t kMaxFilters = 64;
// Counts bytes, not characters, so a path with accented letters reaches it sooner.
constexpr std::size_t kMaxPathBytes = 4096;

std::string label_text(std::string_view text) { return shown_text(text, kMaxLabelCharacters); }

// Settles every argument before the box is shown; the answer is sent from the box's callback, as
// the number it reports or null when there is none.
void message(Application& app, const Arguments& args, const Reply& reply) {
  backend::MessageBox box;
  box.text = shown_text(args.text("message"), kMaxMessageCharacters);
  box.title = label_text(args.optional_text("title").value_or("Varqel"));
  box.kind = args.optional_text("kind").value_or("info");
  // The default stands in for a missing list only; a list that is present but empty goes on to the
  // check below.
  box.buttons = args.optional_text_list("buttons").value_or(std::vector<std::string>{"OK"});
  if (box.buttons.empty()) args.fail("buttons", "expected at least one button");
  if (box.buttons.size() > kMaxButtons) args.fail("buttons", "expected at most " + std::to_string(kMaxButtons) + " buttons");
  for (std::string& button : box.buttons) button = label_text(button);
  // The callback holds its own copy of reply, since the reference passed in may be gone by the
  // time a button is pressed.
  backend::show_message_box(app, std::move(box), [reply](std::optional<int> pressed) {
    reply(InvokeAnswer::json(pressed ? std::to_string(*pressed) : "null"));
  });
}

// Reads the filters into the panel's form, checking each entry before use. Null gives no filters,
// and one bad entry fails the whole list.
std::vector<backend::FileFilter> filters_of(const Arguments& args) {
  const json& filters = args.json("filters");
  std::vector<backend::FileFilter> read;
  if (filters.is_null()) return read;
  if (!filters.is_array()) args.fail("filters", "expected a list of {name, extensions}");
  const auto too_many = [&] { args.fail("filters", "expected at most " + std::to_string(kMaxFilters) + " filters and extensions"); };
  if (filters.size() > kMaxFilters) too_many();
  for (const json& entry : filters) {
    // The order matters: value() throws on anything but an object, and the lookups by key further
    // down are undefined on a const value that lacks the key.
    if (!entry.is_object() || !entry.value("name", json()).is_string() || !entry.value("extensions", json()).is_array()) {
      args.fail("filters", "expected a list of {name, extensions}");
    }
    if (entry["extensions"].size() > kMaxFilters) too_many();
    backend::FileFilter filter{label_text(entry["name"].get<std::string>()), {}};
    for (const json& extension : entry["extensions"]) {
      if (!extension.is_string()) args.fail("filters", "an extension must be a string");
      filter.extensions.push_back(label_text(extension.get<std::string>()));
    }
    read.push_back(std::move(filter));
  }
  return read;
}

// Serves both open and save. Arguments are checked first, then the panel is shown, and its
// callback widens the file-system scope and answers the page.
void show_panel(Application& app, const Arguments& args, const Reply& reply, bool saving) {
  using Mode = backend::FilePanel::Mode;
  backend::FilePanel panel;
  // When saving, the flag is not even read, as the save command does not declare it; the same goes
  // for "multiple" below.
  const bool folders = !saving && args.flag("directory", false);
  panel.mode = saving ? Mode::save : (folders ? Mode::open_folders : Mode::open_files);
  panel.title = label_text(args.optional_text("title").value_or(saving ? "Save" : "Open"));
  panel.default_path = args.optional_text("defaultPath");
  if (panel.default_path && panel.default_path->size() > kMaxPathBytes) {
    args.fail("defaultPath", "expected a path of at most " + std::to_string(kMaxPathBytes) + " bytes");
  }
  panel.multiple = !saving && args.flag("multiple", false);
  panel.filters = filters_of(args);
  // The panel is moved away in the call below, so what the callback needs from it is copied out
  // first.
  const bool multiple = panel.multiple;
  std::vector<backend::FileFilter> save_filters = saving ? panel.filters : std::vector<backend::FileFilter>{};
  // app is held by reference and must outlive the panel; the rest is copied.
  backend::show_file_panel(app, std::move(panel), [&app, reply, folders, multiple, save_filters](std::vector<std::string> paths) {
    // The scope is widened before the reply goes out, so the page can use a path as soon as it
    // learns of it.
    for (const std::string& path : paths) {
      if (folders) app.fs_scope().allow_picked_folder(path);
      else app.fs_scope().allow_picked_file(path);
      // A saved file may end up under a name completed from the chosen filters, so those names are
      // let in beside the picked one. Outside saving, the filter list passed here is empty.
      for (const std::string& completed : completed_names(path, save_filters)) app.fs_scope().allow_picked_file(completed);
    }
    // Nothing picked answers null. With multiple, even one path comes as a list, ["/a"]; without
    // it the answer is the plain string "/a".
    json answer = nullptr;
    if (multiple && !paths.empty()) answer = paths;
    else if (!paths.empty()) answer = paths.front();
    reply(InvokeAnswer::json(json_text(answer)));
  });
}

void open(Application& app, const Arguments& args, const Reply& reply) { show_panel(app, args, reply, false); }
void save(Application& app, const Arguments& args, const Reply& reply) { show_panel(app, args, reply, true); }

// Each entry ties a full command name to the arguments its function reads, so an argument added to
// a function needs declaring here too.
constexpr PluginCommand commands[] = {
    {"plugin:dialog|message",
     {arg::text("message"), arg::optional_text("title"), arg::optional_text("kind"), arg::optional_text_list("buttons")},
     Granted, message},
    {"plugin:dialog|open",
     {arg::optional_flag("directory"), arg::optional_text("title"), arg::optional_text("defaultPath"),
      arg::optional_flag("multiple"), arg::optional_any_json("filters")},
     Granted, open},
    {"plugin:dialog|save",
     {arg::optional_text("title"), arg::optional_text("defaultPath"), arg::optional_any_json("filters")}, Granted,
     save},
};

}  // namespace

// The replaced alert returns at once instead of waiting for the box to close, and drops a failed
// call because alert has no way to report it. String() is needed since the command takes its
// message as text, while a page may pass anything.
Plugin dialog_plugin() {
  // The page's alert() shows the native message box.
  return {commands,
          "window.alert = function (message) {\n"
          "  invoke(\"plugin:dialog|message\", { message: String(message) }).catch(function () {});\n"
          "};",
          kMaxShownArgumentBytes};
}

}  // namespace varqel::framework
