// The hand-editable settings file VarqelMultiplatform.ini.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace varqel::program {

// The build's default addresses, written into a new settings file. The hosts are
// placeholders under the reserved .invalid domain: set the real servers here.
inline constexpr std::string_view default_update_url = "https://downloads.varqel.invalid/varqel/latest.json";
inline constexpr std::string_view default_words_address_url =
    "https://downloads.varqel.invalid/redirect4varqel/index.html";

struct SettingsFile {
  std::string update_url;                     // UpdateUrl, or the default address
  std::optional<std::filesystem::path> path;  // the file read or written, if any
};

// Reads UpdateUrl from the settings file in the program folder, else in the application
// folder; when neither can be read, writes the default text where no file exists yet.
SettingsFile read_settings_file();

// The same with the two folders given (either may be missing).
SettingsFile read_settings_file(const std::optional<std::filesystem::path>& program_folder,
                                const std::optional<std::filesystem::path>& application_folder);

// The value of `key` in the settings file that read_settings_file finds (or writes); none
// when there is no file, it cannot be read or is not UTF-8, or the key has no value.
std::optional<std::string> read_settings_value(std::string_view key);

// The value of the first line whose key equals `key` (ASCII letters compared without case),
// stripped of surrounding double quotes; none when that value is empty. Sections do not
// matter and lines starting with ";" or "#" are comments.
std::optional<std::string> find_ini_value(std::string_view text, std::string_view key);

// The commented text a new settings file gets: 11 lines, CR LF, no byte-order mark.
std::string default_settings_text();

}  // namespace varqel::program
