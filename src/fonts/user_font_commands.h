// The six commands of the user's fonts folder, given where the folders may be and where
// skipped files are reported.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "fonts/font_classification.h"
#include "fonts/user_font_files.h"
#include "framework/invoke.h"

namespace varqel::fonts {

struct UserFontsPlace {
  FontFolderCandidates candidates;
  // Writes one line to the error log: source, message.
  std::function<void(std::string_view, std::string_view)> log;
};

// Every usable font of the folders, sorted by lower-cased name; files that cannot be read
// or are no font are left out, each with one "Skipped {path}: {reason}" line under "fonts".
std::vector<UserFontEntry> list_user_fonts(const UserFontsPlace& place);

framework::InvokeAnswer list_user_fonts_command(const UserFontsPlace& place);
framework::InvokeAnswer user_fonts_folder_command(const UserFontsPlace& place);
framework::InvokeAnswer read_user_font_command(const UserFontsPlace& place, const std::string& path);
framework::InvokeAnswer add_user_fonts_command(const UserFontsPlace& place, const std::vector<std::string>& paths);
framework::InvokeAnswer remove_user_font_command(const UserFontsPlace& place, const std::string& path);
framework::InvokeAnswer open_user_fonts_folder_command(const UserFontsPlace& place);

}  // namespace varqel::fonts
