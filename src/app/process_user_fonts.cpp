/*
 * Binds the font commands to this process. Each command builds the place afresh, with its
 * candidate folders and log callback, and hands it to the matching function in fonts, whose answer
 * is returned unchanged. No state is kept here between calls.
 */
#include "app/process_user_fonts.h"

#include "program/error_log.h"
#include "program/home_folders.h"

namespace varqel::app {

fonts::UserFontsPlace process_user_fonts_place() {
  fonts::UserFontsPlace place;
  // Order matters in this list: the folder beside the program comes before the application folder.
  // A folder that is not available is left out, so the list can be empty.
  if (auto beside_program = program::portable_program_folder()) {
    place.candidates.push_back(*beside_program / "fonts");
  }
  if (auto application = program::app_support_folder()) place.candidates.push_back(*application / "fonts");
  // The result of the write is dropped, so a failing log does not reach the font command.
  place.log = [](std::string_view source, std::string_view message) { program::write_error_log(source, message); };
  return place;
}

framework::InvokeAnswer list_user_fonts() { return fonts::list_user_fonts_command(process_user_fonts_place()); }

framework::InvokeAnswer user_fonts_folder() { return fonts::user_fonts_folder_command(process_user_fonts_place()); }

framework::InvokeAnswer read_user_font(std::string path) {
  return fonts::read_user_font_command(process_user_fonts_place(), path);
}

framework::InvokeAnswer add_user_fonts(std::vector<std::string> paths) {
  return fonts::add_user_fonts_command(process_user_fonts_place(), paths);
}

framework::InvokeAnswer remove_user_font(std::string path) {
  return fonts::remove_user_font_command(process_user_fonts_place(), path);
}

framework::InvokeAnswer open_user_fonts_folder() {
  return fonts::open_user_fonts_folder_command(process_user_fonts_place());
}

}  // namespace varqel::app
