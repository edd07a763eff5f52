/*
 * Answers the commands of the user's fonts folder: listing, locating, reading, adding, removing
 * and opening. Commands that take an existing font's path pass it through find_user_font first and
 * then work on the resolved path it returns, while those that need a place for new files ask
 * writable_fonts_folder, which may create one. Failures come up from the helpers as strings inside
 * variants and turn into error answers here, except that listing logs and skips bad files and
 * adding reports them file by file. Nothing is cached, so the state lives on disk and is looked up
 * again on every call.
 */
#include "fonts/user_font_commands.h"

#include <glib.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>

#include "fonts/font_copy.h"
#include "platform/program_starter.h"
#include "text/utf8.h"

namespace varqel::fonts {
namespace {

namespace fs = std::filesystem;
using framework::InvokeAnswer;

std::string lower_case(const std::string& text) {
  gchar* lowered = g_utf8_strdown(text.c_str(), static_cast<gssize>(text.size()));
  // GLib hands over a newly allocated string, so it is copied into result before being freed.
  std::string result(lowered);
  g_free(lowered);
  return result;
}

// dump() throws on text that is not valid UTF-8, so strings taken from the file system go through
// replace_malformed_utf8 before they get here.
InvokeAnswer json_answer(const nlohmann::ordered_json& value) { return InvokeAnswer::json(value.dump()); }

InvokeAnswer folder_or_error(const std::variant<fs::path, std::string>& folder) {
  if (auto* failure = std::get_if<std::string>(&folder)) return InvokeAnswer::error(*failure);
  return json_answer(text::replace_malformed_utf8(std::get<fs::path>(folder).string()));
}

bool is_file_following_links(const fs::path& path) {
  // With the error argument a missing file or a dangling link yields false instead of an
  // exception.
  std::error_code error;
  return fs::is_regular_file(path, error);  // follows links
}

// The file name as the user knows it; the whole path when it names no file ("/", "a/..").
std::string label_of(const std::string& path) {
  std::string_view trimmed = path;
  while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.remove_suffix(1);
  // With the trailing slashes gone, "/tmp/a.ttf/" gives "a.ttf". A lone "/" survives the loop and
  // leaves an empty name, which falls back to the whole path.
  const std::size_t slash = trimmed.rfind('/');
  const std::string_view name = slash == std::string_view::npos ? trimmed : trimmed.substr(slash + 1);
  if (name.empty() || name == "." || name == ".." || name == "/") return text::replace_malformed_utf8(path);
  return text::replace_malformed_utf8(name);
}

std::optional<std::vector<std::uint8_t>> bytes_at(const fs::path& path) {
  auto read = read_font_file(path);
  if (auto* bytes = std::get_if<std::vector<std::uint8_t>>(&read)) return std::move(*bytes);
  return std::nullopt;
}

// Adds one file; the entry of the copy in the folder, or the reason it was not added.
std::variant<UserFontEntry, std::string> add_one(const fs::path& folder, const std::string& source,
                                                 const std::string& label) {
  // Also turns away paths that name no file, whose label is the whole path. That matters below,
  // because joining an absolute label to folder would replace the folder.
  if (!is_font_file_name(source)) return std::string("only .ttf and .otf fonts can be added");
  auto read = read_font_file(source);
  if (auto* failure = std::get_if<std::string>(&read)) return *failure;
  const auto& bytes = std::get<std::vector<std::uint8_t>>(read);
  // Classified before anything is written, so bytes that are no usable font do not reach the
  // folder.
  auto described = classify_font(source, bytes);
  if (std::holds_alternative<std::string>(described)) return described;

  // The very same font already there under this name is not copied again.
  const fs::path same_name = folder / label;
  // A file that is absent or unreadable gives an empty optional, which compares unequal to bytes,
  // so the copy goes ahead.
  if (bytes_at(same_name) == bytes) return classify_font(same_name, bytes);

  auto copied = copy_font_into(folder, label, bytes);
  if (auto* failure = std::get_if<std::string>(&copied)) return *failure;
  // Described again under the path copy_font_into returned, so that the entry refers to the copy
  // and not to the source.
  return classify_font(std::get<fs::path>(copied), bytes);
}

}  // namespace

std::vector<UserFontEntry> list_user_fonts(const UserFontsPlace& place) {
  std::vector<UserFontEntry> fonts;
  for (const fs::path& folder : user_font_folders(place.candidates)) {
    std::error_code error;
    fs::directory_iterator entries(folder, error);
    if (error) continue;
    // increment reports trouble through error rather than throwing. A folder that fails midway
    // keeps the fonts already collected, and the next folder is still visited.
    for (auto entry = entries; entry != fs::directory_iterator(); entry.increment(error)) {
      if (error) break;
      const fs::path path = entry->path();
      // Other files are passed over without a log line; the log is for files that look like fonts
      // by name but fail to read or classify.
      if (!is_font_file_name(path) || !is_file_following_links(path)) continue;
      auto read = read_font_file(path);
      // Folds a read failure and a classification failure into one variant, so that both are
      // logged by the same branch.
      std::variant<UserFontEntry, std::string> described = std::get_if<std::string>(&read)
                                                               ? std::get<std::string>(read)
                                                               : classify_font(path, std::get<0>(read));
      if (auto* failure = std::get_if<std::string>(&described)) {
        place.log("fonts", "Skipped " + text::replace_malformed_utf8(path.string()) + ": " + *failure);
        continue;
      }
      fonts.push_back(std::move(std::get<UserFontEntry>(described)));
    }
  }
  // Sorts keys paired with indices so that each name is lowered once, not at every comparison.
  // "Zed", "arial", "Beta" give ("zed", 0), ("arial", 1), ("beta", 2) and come out as arial, Beta,
  // Zed. Equal keys keep the order in which the fonts were found.
  std::vector<std::pair<std::string, std::size_t>> keys;
  keys.reserve(fonts.size());
  for (std::size_t i = 0; i < fonts.size(); ++i) keys.emplace_back(lower_case(fonts[i].name), i);
  std::ranges::stable_sort(keys, {}, &std::pair<std::string, std::size_t>::first);
  std::vector<UserFontEntry> sorted;
  sorted.reserve(fonts.size());
  // Each index occurs once in keys, so no entry is moved from twice.
  for (const auto& [key, index] : keys) sorted.push_back(std::move(fonts[index]));
  return sorted;
}

InvokeAnswer list_user_fonts_command(const UserFontsPlace& place) {
  nlohmann::ordered_json answer = nlohmann::ordered_json::array();
  for (const UserFontEntry& font : list_user_fonts(place)) answer.push_back(to_json(font));
  return json_answer(answer);
}

InvokeAnswer user_fonts_folder_command(const UserFontsPlace& place) {
  // Asking for the folder can create it, since the lookup makes the candidate directories it
  // tries.
  return folder_or_error(writable_fonts_folder(place.candidates));
}

InvokeAnswer read_user_font_command(const UserFontsPlace& place, const std::string& path) {
  auto found = find_user_font(place.candidates, path);
  if (auto* failure = std::get_if<std::string>(&found)) return InvokeAnswer::error(*failure);
  const fs::path& font = std::get<fs::path>(found);
  auto read = read_font_file(font);
  if (auto* failure = std::get_if<std::string>(&read)) {
    return InvokeAnswer::error("Could not read " + text::replace_malformed_utf8(font.string()) + ": " + *failure);
  }
  const auto& bytes = std::get<std::vector<std::uint8_t>>(read);
  // The string serves as a plain byte container; building it from iterators keeps zero bytes
  // inside the font.
  return InvokeAnswer::bytes(std::string(bytes.begin(), bytes.end()));
}

InvokeAnswer add_user_fonts_command(const UserFontsPlace& place, const std::vector<std::string>& paths) {
  auto chosen = writable_fonts_folder(place.candidates);
  if (auto* failure = std::get_if<std::string>(&chosen)) return InvokeAnswer::error(*failure);
  const fs::path& folder = std::get<fs::path>(chosen);
  nlohmann::ordered_json added = nlohmann::ordered_json::array();
  nlohmann::ordered_json failed = nlohmann::ordered_json::array();
  // One bad file does not stop the rest. The command as a whole fails here just when there is no
  // writable folder.
  for (const std::string& path : paths) {
    const std::string label = label_of(path);
    auto result = add_one(folder, path, label);
    if (auto* reason = std::get_if<std::string>(&result)) {
      // Becomes a two-element array, for example ["notes.txt", "only .ttf and .otf fonts can be
      // added"].
      failed.push_back({label, *reason});
    } else {
      added.push_back(to_json(std::get<UserFontEntry>(result)));
    }
  }
  return json_answer({{"added", added}, {"failed", failed}});
}

InvokeAnswer remove_user_font_command(const UserFontsPlace& place, const std::string& path) {
  auto found = find_user_font(place.candidates, path);
  if (auto* failure = std::get_if<std::string>(&found)) return InvokeAnswer::error(*failure);
  const fs::path& font = std::get<fs::path>(found);
  // Unlinks the resolved path, so when the caller names a link, its target is removed and not the
  // link itself.
  if (::unlink(font.c_str()) != 0) {
    return InvokeAnswer::error("Could not remove " + text::replace_malformed_utf8(font.string()) + ": " +
                               describe_system_error(errno));
  }
  return InvokeAnswer::json("null");
}

InvokeAnswer open_user_fonts_folder_command(const UserFontsPlace& place) {
  auto chosen = writable_fonts_folder(place.candidates);
  if (auto* failure = std::get_if<std::string>(&chosen)) return InvokeAnswer::error(*failure);
  const fs::path& folder = std::get<fs::path>(chosen);
  if (auto failure = platform::start_program("xdg-open", {folder.string()})) {
    return InvokeAnswer::error("Could not open " + text::replace_malformed_utf8(folder.string()) + ": " + *failure);
  }
  return InvokeAnswer::json("null");
}

}  // namespace varqel::fonts
