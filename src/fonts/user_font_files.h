// The user's fonts folders on disk and the font files in them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

namespace varqel::fonts {

// Font files are read whole; anything larger is not taken for a font.
inline constexpr std::uint64_t kFontFileLimit = 60ull * 1024 * 1024;

// The candidate fonts folders in the order they are considered: beside the program, then
// in the application folder.
using FontFolderCandidates = std::vector<std::filesystem::path>;

// The folder new fonts go to: the first candidate that can be created and written (a
// ".write-test" file is written and removed), or the sentence saying none could be.
std::variant<std::filesystem::path, std::string> writable_fonts_folder(const FontFolderCandidates& candidates);

// The candidates that exist as folders (links followed), each folder once even when two
// candidates reach it by different paths. Creates nothing.
std::vector<std::filesystem::path> user_font_folders(const FontFolderCandidates& candidates);

// Whether the name ends in ".ttf" or ".otf", in any case.
bool is_font_file_name(const std::filesystem::path& path);

// The whole file, or "the file is too large to be a font", or the system's description of
// why it could not be read.
std::variant<std::vector<std::uint8_t>, std::string> read_font_file(const std::filesystem::path& path);

// The real path of a font file that lies inside one of the fonts folders (at any depth), or
// "Font not found: …" / "That file is not in the fonts folder.". A link inside a folder
// that points outside it is refused, since the link is resolved first.
std::variant<std::filesystem::path, std::string> find_user_font(const FontFolderCandidates& candidates,
                                                                const std::filesystem::path& path);

// The operating system's text for an error number followed by the number.
std::string describe_system_error(int error_number);

}  // namespace varqel::fonts
