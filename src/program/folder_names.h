// The literal names of the program's files and of its folders under HOME. Users and
// support notes refer to these names, so they stay the same on every platform.
#pragma once

#include <string_view>

namespace varqel::program {

inline constexpr std::string_view application_folder_name = "VarqelMultiplatform";
// HOME/Library/Application Support/VarqelMultiplatform: settings file, fonts, word lists.
inline constexpr std::string_view library_folder_name = "Library";
inline constexpr std::string_view application_support_folder_name = "Application Support";
// HOME/Library/Logs/VarqelMultiplatform: the error log when the program folder refuses it.
inline constexpr std::string_view logs_folder_name = "Logs";

inline constexpr std::string_view settings_file_name = "VarqelMultiplatform.ini";
inline constexpr std::string_view error_log_file_name = "vqr_error.log";

}  // namespace varqel::program
