// The font commands' bodies, on this process's fonts folders and error log.
#pragma once

#include <string>
#include <vector>

#include "fonts/user_font_commands.h"
#include "framework/invoke.h"

namespace varqel::app {

// The fonts folder beside the program, then the one in the application folder.
fonts::UserFontsPlace process_user_fonts_place();

framework::InvokeAnswer list_user_fonts();
framework::InvokeAnswer user_fonts_folder();
framework::InvokeAnswer read_user_font(std::string path);
framework::InvokeAnswer add_user_fonts(std::vector<std::string> paths);
framework::InvokeAnswer remove_user_font(std::string path);
framework::InvokeAnswer open_user_fonts_folder();

}  // namespace varqel::app
