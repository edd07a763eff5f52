// What a user's font file is: its display name, and which of Urdu, Arabic and English it
// can write.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <variant>

#include <nlohmann/json.hpp>

#include "fonts/sfnt_font.h"

namespace varqel::fonts {

struct UserFontEntry {
  std::filesystem::path path;  // the identity of the font in later calls
  std::string file;            // the file name; empty when it is not UTF-8
  std::string name;            // from the name table, else the file stem
  std::uint64_t size = 0;
  bool urdu = false;
  bool arabic = false;
  bool latin = false;
};

// The six letters Urdu adds to the Arabic alphabet, five common Arabic letters, and Latin.
inline constexpr std::u32string_view kUrduTestLetters = U"\u0679\u0688\u0691\u06BA\u06D2\u06C1";
inline constexpr std::u32string_view kArabicTestLetters = U"\u0627\u0628\u062A\u0633\u0644";
inline constexpr std::u32string_view kLatinTestLetters = U"AZaz09";

// True when every character maps to a real glyph (not .notdef) in the character map.
bool covers_text(const SfntFont& font, std::u32string_view text);

// The entry for a font file's bytes, or "not a usable font ({reason})".
std::variant<UserFontEntry, std::string> classify_font(const std::filesystem::path& path, Bytes bytes);

// The entry as the page reads it; a path that is not UTF-8 shows U+FFFD for its bad bytes.
nlohmann::ordered_json to_json(const UserFontEntry& entry);

}  // namespace varqel::fonts
